#pragma once

#include <string>

namespace tavimor {

// Which boot of the machine this is: the same text for every process of one boot, another
// after the machine starts again (Linux: /proc/sys/kernel/random/boot_id; Windows: the boot's
// time, the wall clock less the time since boot, to the minute, as "boot-time:YYYYMMDDTHHMMZ").
// Empty where it cannot be told. Within one boot the monotonic clock (SystemMonotonicClock)
// counts from one origin, so a run's start read in another process can be counted from it.
std::string bootIdentity();

}  // namespace tavimor
