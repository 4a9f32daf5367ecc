// Following the system's time zone while a wait runs.
//
// The C library reads the zone once (TZ, or with TZ unset the system's zone file,
// /etc/localtime) and converts with it from then on: a zone the administrator changes meanwhile
// (timedatectl set-timezone, a laptop that travels) would never show. So the zone is read again
// at the end of each minute, in the last second of a minute of local time, before the first
// second of the next minute is converted: a change shows in the clock text, the panel and the
// trigger match from the next minute's end on. A trigger window that lies wholly between the
// change and that minute's end can be missed.
//
// The cost stays at the minute's end: the C library looks at the zone file again there (glibc
// asks for its status, one system call, and reads it only when it is another file or changed),
// and at no other second. A zone named in TZ stays the one named.
#pragma once

#include <time.h>

namespace console::posix {

// Reads the zone again when `localSecondOfMinute` (the local time of `wholeSecond`) is the last
// second of its minute, once for each such second, however many passes come in it.
void readTheZoneAgainAtAMinutesEnd(time_t wholeSecond, int localSecondOfMinute);

}  // namespace console::posix
