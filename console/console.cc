// The portable half of the console services: the rules that are the same on every platform.
#include "console/console.h"

#include <cstddef>

#include "console/platform.h"

namespace console {
namespace {

constexpr std::size_t maxTextLength = 32767;

char upperCased(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void appendTwoDigits(std::string& text, int16_t value) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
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
    std::string tail;
    for (std::size_t i = from; i < raw.size() && tail.size() < maxTextLength; ++i) {
        if (raw[i] == '\r' || raw[i] == '\0') {
            break;
        }
        tail += upperCased(raw[i]);
    }
    return tail;
}

std::string CLOCKTXT() {
    return readClockText().text;
}

ClockText readClockText() {
    platform::ClockReading t = platform::readClock();
    const int16_t hundredths = t.hundredths;
    if (t.hundredths >= 50) {
        ++t.second;
    }
    if (t.second >= 60) {
        t.second = 0;
        ++t.minute;
    }
    if (t.minute >= 60) {
        t.minute = 0;
        ++t.hour;  // not wrapped: the last half second of a day reads 24:00:00
    }
    std::string text;
    appendTwoDigits(text, t.hour);
    text += ':';
    appendTwoDigits(text, t.minute);
    text += ':';
    appendTwoDigits(text, t.second);
    return {text, hundredths};
}

std::optional<int64_t> elapsedMilliseconds() {
    return platform::readElapsedClock();
}

std::string KEYPOLL() {
    platform::KeyRead key = platform::pollKey();
    if (key.endOfInput) {
        ENDPROG();
    }
    return key.text;
}

void SCRCLEAR() {
    platform::clearScreen();
}

void SCRPLACE(int16_t row, int16_t column, int16_t cursorFlag) {
    platform::placeCursor(row, column, cursorFlag != 0);
}

void ENDPROG(int16_t exitCode) {
    platform::endProcess(static_cast<uint8_t>(static_cast<uint16_t>(exitCode) & 0xFFu));
}

void ENDPROG() {
    platform::endProcess(0);
}

void STDWRITE(const std::string& text) {
    if (!text.empty()) {
        platform::writeOut(text.data(), text.size());
    }
}

void IDLEWAIT(KeyWake keyWake) {
    platform::idleWait(keyWake == KeyWake::onKey);
}

}  // namespace console
