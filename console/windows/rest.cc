#include "console/windows/rest.h"

#include <windows.h>

#include "console/windows/clock.h"

namespace console::windows {

void rest(Keyboard& keyboard, bool wakeOnKey) {
    if (wakeOnKey && keyboard.keyWaitingNow()) {
        return;
    }
    const DWORD untilChange = millisecondsUntilClockTextChanges();
    const HANDLE input = wakeOnKey ? keyboard.waitableInput() : nullptr;
    if (input != nullptr) {
        WaitForSingleObject(input, untilChange);
        return;
    }
    // A pipe cannot be waited on: bytes that come while sleeping are read after the wake.
    Sleep(untilChange);
}

}  // namespace console::windows
