// The rest between two passes on Windows: until the clock text can next change (the rule of
// clock_rest.h), or earlier when the caller reads keys and one comes on the console input.
#pragma once

#include "console/windows/keyboard.h"

namespace console::windows {

void rest(Keyboard& keyboard, bool wakeOnKey);

}  // namespace console::windows
