// The portable half of the console services: the rules that are the same on every platform.
#include "console/console.h"

#include <cstddef>

#include "console/clock_rest.h"
#include "console/number_text/letter_case.h"
#include "console/number_text/two_digits.h"
#include "console/platform.h"
#include "console/time_units.h"

namespace console {
namespace {

constexpr std::size_t maxTextLength = 32767;

// How much of a tail of `size` characters is kept: a tail longer than a text can be ends at the
// last whole word that fits, so that no trigger or number is made of the first part of a cut word;
// the blanks before the cut word go with it.
std::size_t keptLength(const char* tail, std::size_t size) {
    if (size <= maxTextLength) {
        return size;
    }
    // Back to the last blank up to the bound, one just past it included: it ends a word that fits.
    std::size_t end = maxTextLength;
    while (end > 0 && tail[end] != ' ') {
        --end;
    }
    while (end > 0 && tail[end - 1] == ' ') {
        --end;
    }
    return end;
}

}  // namespace

void start(int argc, char** argv) {
    platform::start(argc, argv);
}

std::string CMDTAIL() {
    const std::string raw = platform::rawCommandTail();
    std::size_t from = 0;
    while (from < raw.size() && raw[from] == ' ') {
        ++from;
    }
    std::size_t end = from;
    while (end < raw.size() && raw[end] != '\r' && raw[end] != '\0') {
        ++end;
    }
    end = from + keptLength(raw.data() + from, end - from);
    std::string tail;
    for (std::size_t i = from; i < end; ++i) {
        tail += upperCased(raw[i]);
    }
    return tail;
}

std::string CLOCKTXT() {
    return readClockTime().text;
}

TimeOfDay timeShownBy(const platform::ClockReading& reading) {
    const TimeOfDay shows{reading.hour, reading.minute, reading.second};
    return reading.hundredths >= hundredthsPerSecond / 2 ? secondAfter(shows) : shows;
}

ClockTime readClockTime() {
    const platform::ClockReading t = platform::readClock();
    const TimeOfDay shows = timeShownBy(t);
    char text[8];
    writeTwoDigits(text, shows.hour);
    text[2] = ':';
    writeTwoDigits(text + 3, shows.minute);
    text[5] = ':';
    writeTwoDigits(text + 6, shows.second);
    return {std::string(text, sizeof text), shows, t.hundredths};
}

TimeOfDay secondAfter(TimeOfDay now) {
    if (now.hour >= hoursPerDay) {
        return {0, 0, 0};
    }
    TimeOfDay next{now.hour, now.minute, static_cast<int16_t>(now.second + 1)};
    if (next.second >= secondsPerMinute) {
        next.second = 0;
        ++next.minute;
    }
    if (next.minute >= minutesPerHour) {
        next.minute = 0;
        ++next.hour;  // not wrapped: the last half second of a day reads 24:00:00
    }
    return next;
}

bool isClockReading(TimeOfDay time) {
    constexpr TimeOfDay lastHalfSecondOfADay{hoursPerDay, 0, 0};
    const bool withinTheDay = time.hour >= 0 && time.hour < hoursPerDay && time.minute >= 0 &&
                              time.minute < minutesPerHour && time.second >= 0 &&
                              time.second < secondsPerMinute;
    return withinTheDay || time == lastHalfSecondOfADay;
}

std::optional<int64_t> elapsedMilliseconds() {
    return platform::readElapsedClock();
}

std::string KEYPOLL() {
    platform::KeyRead key = platform::pollKey();
    // The end of input never reaches the caller, since ENDPROG does not return; an empty text thus
    // means only that no key is waiting.
    if (key.endOfInput) {
        ENDPROG();
    }
    return key.text;
}

bool hasKeyboard() {
    return platform::hasKeyboard();
}

void SCRCLEAR() {
    platform::clearScreen();
}

void SCRPLACE(int16_t row, int16_t column, int16_t cursorFlag) {
    // Any flag other than 0 shows the cursor, not just 1.
    platform::placeCursor(row, column, cursorFlag != 0);
}

void ENDPROG(int16_t exitCode) {
    // The step through uint16_t gives a negative code a plain low byte: -1 ends with 255, and 256
    // with 0.
    platform::endProcess(static_cast<uint8_t>(static_cast<uint16_t>(exitCode) & 0xFFu));
}

void ENDPROG() {
    platform::endProcess(0);
}

void STDWRITE(std::string_view text) {
    // An empty view may hold a null pointer, which is not passed on.
    if (!text.empty()) {
        platform::writeOut(text.data(), text.size());
    }
}

void endPass() {
    platform::endPass();
}

void IDLEWAIT(KeyWake keyWake, NextReading nextReading) {
    platform::idleWait(keyWake == KeyWake::onKey, nextReading == NextReading::mayEndTheWait);
}

bool restMayPassOverReadings() {
    return platform::restMayPassOverReadings();
}

void IDLEWAIT(KeyWake keyWake, NextReading readingAfterIt, const Stretch& stretch) {
    // The stretch is handed on uncut; nanosecondsOverTheStretch applies the limit and tests
    // whether the stretch still holds.
    platform::idleWaitOver(keyWake == KeyWake::onKey, readingAfterIt == NextReading::mayEndTheWait,
                           stretch);
}

}  // namespace console
