// Standard input as the keyboard, with the standard input handle the test gives it: an input that
// is no keyboard never ends the wait, and a redirected input that has ended does.
#include "console/windows/keyboard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using console::windows::Keyboard;

// A handle number that stood for a file, closed since: it now stands for nothing.
HANDLE noLongerOpen() {
    const HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    CloseHandle(input);
    return input;
}

// The read end of a pipe whose write end is closed: an input that has ended.
HANDLE endedPipe() {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, nullptr, 0);
    CloseHandle(writeEnd);
    return readEnd;
}

struct Input {
    const char* name;
    HANDLE (*make)();
    bool ends;
};

class StandardInput : public testing::TestWithParam<Input> {};

TEST_P(StandardInput, EndsTheWaitOnlyWhereItIsARedirectedInputThatEnded) {
    const HANDLE input = GetParam().make();
    const HANDLE before = GetStdHandle(STD_INPUT_HANDLE);
    SetStdHandle(STD_INPUT_HANDLE, input);
    Keyboard keyboard;
    keyboard.find();
    const bool ended = keyboard.poll().endOfInput;
    SetStdHandle(STD_INPUT_HANDLE, before);
    EXPECT_EQ(ended, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, StandardInput,
                         testing::Values(Input{"NoLongerOpen", noLongerOpen, false},
                                         Input{"EndedPipe", endedPipe, true}),
                         [](const testing::TestParamInfo<Input>& input) {
                             return std::string(input.param.name);
                         });

}  // namespace
