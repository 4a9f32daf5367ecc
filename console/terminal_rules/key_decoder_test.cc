/*
 * Checks decodeKey on fixed byte strings, looking at the key text, the number of bytes taken and
 * whether the key is complete. The tests call it directly, without a terminal or a clock, and the
 * flag for further bytes stands in for the timing. They cover whole sequences, plain bytes,
 * sequences cut short or too long, and the two ways of delivery. The last one feeds the remaining
 * bytes back in, as a caller would.
 */
#include "console/terminal_rules/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::decodeKey;

// The expected texts are built here from plain numbers and not from the decoder's own constants,
// so a wrong constant there makes a test fail.
std::string extended(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}
const std::string unknown{'\0', '\0'};

// The table holds one-letter, numbered and Linux console forms, two with a modifier after ";", and
// four sequences that end properly but name no known key.
TEST(KeyDecoder, TerminalSequencesGiveTheirScanCodes) {
    const struct {
        std::string bytes;
        std::string key;
    } cases[] = {
        {"\x1b[A", extended(72)},    {"\x1b[B", extended(80)},    {"\x1b[C", extended(77)},
        {"\x1b[D", extended(75)},    {"\x1bOA", extended(72)},    {"\x1b[H", extended(71)},
        {"\x1b[F", extended(79)},    {"\x1b[1~", extended(71)},   {"\x1b[4~", extended(79)},
        {"\x1b[2~", extended(82)},   {"\x1b[3~", extended(83)},   {"\x1b[5~", extended(73)},
        {"\x1b[6~", extended(81)},   {"\x1bOP", extended(59)},    {"\x1bOS", extended(62)},
        {"\x1b[15~", extended(63)},  {"\x1b[17~", extended(64)},  {"\x1b[21~", extended(68)},
        {"\x1b[23~", extended(133)}, {"\x1b[24~", extended(134)}, {"\x1b[[A", extended(59)},
        {"\x1b[[E", extended(63)},   {"\x1b[1;5C", extended(77)}, {"\x1b[3;2~", extended(83)},
        {"\x1b[99~", unknown},       {"\x1b[Z", unknown},         {"\x1bOz", unknown},
        {"\x1bx", unknown},
    };
    for (const auto& c : cases) {
        // Further bytes are announced as possible, so this also shows that a finished sequence is
        // recognised by its last byte without waiting for more.
        const console::DecodedKey key = decodeKey(c.bytes, true);
        // The leading ESC is left out of the failure message, as a terminal would act on it.
        EXPECT_TRUE(key.complete) << c.bytes.substr(1);
        EXPECT_EQ(key.text, c.key) << c.bytes.substr(1);
        EXPECT_EQ(key.consumed, c.bytes.size()) << c.bytes.substr(1);
    }
}

TEST(KeyDecoder, PlainBytesAreOneKeyEach) {
    for (const std::string bytes : {"a", "\x03", "\x1a", "\r", "\xe9"}) {
        // The added text must stay untouched: for "a" the input is "arest", and just one byte may
        // be taken. The list includes control bytes and one byte above 0x7F.
        const console::DecodedKey key = decodeKey(bytes + "rest", true);
        EXPECT_EQ(key.text, bytes);
        EXPECT_EQ(key.consumed, 1u);
    }
}

TEST(KeyDecoder, EscapeIsALoneEscapeOnlyWhenNothingMoreCame) {
    // Each of these is the beginning of a longer sequence, so no key may be reported while more
    // can come.
    EXPECT_FALSE(decodeKey("\x1b", true).complete);
    EXPECT_FALSE(decodeKey("\x1b[", true).complete);
    EXPECT_FALSE(decodeKey("\x1b[1", true).complete);
    EXPECT_FALSE(decodeKey("\x1bO", true).complete);

    const console::DecodedKey lone = decodeKey("\x1b", false);
    EXPECT_EQ(lone.text, "\x1b");
    EXPECT_EQ(lone.consumed, 1u);
    // A second Escape right behind the first: the first is the Escape key.
    EXPECT_EQ(decodeKey("\x1b\x1b[A", true).text, "\x1b");
}

TEST(KeyDecoder, ASequenceCutShortOrOverlongIsOneUnknownKey) {
    // The same bytes are incomplete in the test above. Here nothing more will come, so all three
    // are taken as one key.
    const console::DecodedKey cut = decodeKey("\x1b[1", false);
    EXPECT_EQ(cut.text, unknown);
    EXPECT_EQ(cut.consumed, 3u);

    const std::string overlong = "\x1b[" + std::string(40, '1');
    // ESC, '[' and 40 digits are 42 bytes without a final byte. The decoder must give up although
    // more may come, and the check leaves open how many bytes it takes.
    const console::DecodedKey endless = decodeKey(overlong, true);
    EXPECT_TRUE(endless.complete);
    EXPECT_EQ(endless.text, unknown);
    EXPECT_GT(endless.consumed, 2u);

    // A control byte inside a sequence ends it there; the control byte stays for the next key.
    const console::DecodedKey broken = decodeKey("\x1b[1\x03", true);
    EXPECT_EQ(broken.text, unknown);
    // ESC, '[' and '1' are taken, and the byte 0x03 at index 3 is not.
    EXPECT_EQ(broken.consumed, 3u);
}

TEST(KeyDecoder, EscapeAndALineEndAreEscapeOnlyWhenKeysComeALineAtATime) {
    using console::KeyDelivery;
    const std::string escape = "\x1b";
    // Each row gives the text expected under both deliveries, but the number of bytes only for a
    // line at a time. The first three rows are the ones where the two texts differ.
    const struct {
        std::string bytes;
        bool moreMayCome;
        std::string keyAtATime;
        std::string lineAtATime;
        std::size_t consumedALineAtATime;
    } cases[] = {
        {"\x1b\n", true, unknown, escape, 2},
        {"\x1b\r", true, unknown, escape, 2},
        {"\x1b\nx", true, unknown, escape, 2},
        {"\x1b\x1b\n", true, escape, escape, 1},
        {"\x1b", false, escape, escape, 1},
        {"\x1bx\n", true, unknown, unknown, 2},
        {"\x1b[A\n", true, extended(72), extended(72), 3},
        {"\n", true, "\n", "\n", 1},
    };
    for (const auto& c : cases) {
        const std::string shown = c.bytes.substr(1);
        // The call without a delivery must agree with the explicit keyAtATime below, which pins
        // down the default argument.
        EXPECT_EQ(decodeKey(c.bytes, c.moreMayCome).text, c.keyAtATime) << shown;
        EXPECT_EQ(decodeKey(c.bytes, c.moreMayCome, KeyDelivery::keyAtATime).text, c.keyAtATime)
            << shown;
        const console::DecodedKey line =
            decodeKey(c.bytes, c.moreMayCome, KeyDelivery::lineAtATime);
        EXPECT_EQ(line.text, c.lineAtATime) << shown;
        EXPECT_EQ(line.consumed, c.consumedALineAtATime) << shown;
    }
}

TEST(KeyDecoder, KeysThatFollowStayForTheNextRead) {
    const std::string bytes = "\x1b[Ax\x1b";
    const console::DecodedKey first = decodeKey(bytes, true);
    EXPECT_EQ(first.text, extended(72));
    // The first key took 3 bytes, so the second call sees "x" and an ESC. It must return "x" alone
    // and not be disturbed by the ESC behind it.
    const console::DecodedKey second = decodeKey(bytes.substr(first.consumed), true);
    EXPECT_EQ(second.text, "x");
}

}  // namespace
