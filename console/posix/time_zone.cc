#include "console/posix/time_zone.h"

#include "console/clock_rest.h"

namespace console::posix {
namespace {

time_t zoneReadAt = -1;  // the last second the zone was read again in

}  // namespace

void readTheZoneAgainAtAMinutesEnd(time_t wholeSecond, int localSecondOfMinute) {
    if (!nextSecondBeginsAMinute(localSecondOfMinute) || wholeSecond == zoneReadAt) {
        return;
    }
    zoneReadAt = wholeSecond;
    ::tzset();
}

}  // namespace console::posix
