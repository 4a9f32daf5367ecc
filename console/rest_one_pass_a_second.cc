// The rest over a stretch on the backends that rest one pass a second whatever is seen, Windows
// and DOS. A stretch is never asked of them (restMayPassOverReadings is false), and a rest over
// one ends at the next clock reading as every other rest there does.
//
// - Windows: the rest is a timeout of WaitForSingleObject (or Sleep), which runs on the elapsed
//   tick count: a clock set forward while a long rest runs would not end it, and a trigger window
//   jumped into would be read late or not at all.
// - DOS: the screen is the program's whatever standard output is (the panel's clearing and
//   placing act on it directly), so something is always seen; and the rest halts from one timer
//   interrupt to the next (18.2 a second) however long it lasts, so passing over readings would
//   save no wakeup.
#include "console/platform.h"

namespace console::platform {

bool restMayPassOverReadings() {
    return false;
}

void idleWaitOver(bool wakeOnKey, bool toTheInstant, const Stretch& stretch) {
    // The next reading is the stretch's first, unless the stretch is empty.
    idleWait(wakeOnKey, toTheInstant && stretch.readings <= 0);
}

}  // namespace console::platform
