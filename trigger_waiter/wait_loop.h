#pragma once

#include "trigger_waiter/trigger_list.h"

namespace zephra {

// Waits with the clock panel on the screen until a trigger's ten-second window comes (the fired
// message, exit code = trigger number) or Escape is read (the help screen, exit code 0).
[[noreturn]] void waitForTrigger(const TriggerList& triggers);

// The number of the first trigger whose window holds the time, 0 for none. A window runs from
// the stored (even) second to nine seconds after it, and never into the next minute.
int16_t firstMatchingTrigger(const TriggerList& triggers, int16_t hour, int16_t minute,
                             int16_t second);

}  // namespace zephra
