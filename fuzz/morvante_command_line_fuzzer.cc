// MORVANTE's start-up up to the start of its wait: the command tail taken by CMDTAIL from
// arbitrary bytes, the start time from a clock reading drawn from the same bytes, and the
// seconds count that decides between the help screen and the countdown.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_text/number_text.h"
#include "fuzz/command_tail_check.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_platform.h"
#include "seconds_waiter/seconds_count.h"
#include "text_time/time_seconds.h"

namespace {

// A reading a real clock can give (00:00:00.00 to 23:59:59.99), spread by a hash of the input so
// that a seed stays a plain command line.
console::platform::ClockReading clockReadingFor(const std::string& raw) {
    uint32_t hash = 2166136261U;
    for (const char c : raw) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    const uint32_t hundredthsOfDay = hash % 8'640'000U;
    return {static_cast<int16_t>(hundredthsOfDay / 360'000U),
            static_cast<int16_t>(hundredthsOfDay / 6'000U % 60U),
            static_cast<int16_t>(hundredthsOfDay / 100U % 60U),
            static_cast<int16_t>(hundredthsOfDay % 100U)};
}

// The clock text rounded to the nearest second, 24:00:00 in the last half second of a day.
int32_t expectedStartSeconds(const console::platform::ClockReading& reading) {
    const int32_t seconds = reading.hour * 3600 + reading.minute * 60 + reading.second;
    return reading.hundredths >= 50 ? seconds + 1 : seconds;
}

bool isClockText(const std::string& text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
        return false;
    }
    for (const std::size_t i : {0U, 1U, 3U, 4U, 6U, 7U}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

void checkSecondsCount(const std::string& raw, const std::string& commandLine) {
    const std::string before = commandLine;
    const std::optional<int32_t> count = morvante::secondsCount(commandLine);
    FUZZ_REQUIRE(commandLine == before);
    const double number = console::TXT2NUM(commandLine);
    const double nearest = std::nearbyint(number);
    const bool fits = std::isfinite(number) && nearest >= -2147483648.0 && nearest <= 2147483647.0;
    FUZZ_REQUIRE(count.has_value() == fits);
    if (fits) {
        FUZZ_REQUIRE(static_cast<double>(*count) == nearest);
    }
    // Upper-casing changes no number: letters count alike in either case.
    const bool tailIsWholeRaw = raw.size() <= fuzz::maxTextLength &&
                                raw.find('\r') == std::string::npos &&
                                raw.find('\0') == std::string::npos;
    if (tailIsWholeRaw) {
        FUZZ_REQUIRE(morvante::secondsCount(raw) == count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string raw = fuzz::textOf(data, size);
    fuzz::setRawCommandTail(raw);
    const console::platform::ClockReading reading = clockReadingFor(raw);
    fuzz::setClockReading(reading);

    const std::string commandLine = console::CMDTAIL();
    FUZZ_REQUIRE(commandLine == fuzz::expectedCommandTail(raw));
    const std::string clockText = console::CLOCKTXT();
    FUZZ_REQUIRE(isClockText(clockText));
    const int32_t startSeconds = text_time::TIME2SEC(clockText);
    FUZZ_REQUIRE(startSeconds == expectedStartSeconds(reading));
    FUZZ_REQUIRE(startSeconds >= 0 && startSeconds <= 86400);
    const console::ClockTime startReading = console::readClockTime();
    FUZZ_REQUIRE(startReading.text == clockText && startReading.hundredths == reading.hundredths);
    checkSecondsCount(raw, commandLine);
    return 0;
}
