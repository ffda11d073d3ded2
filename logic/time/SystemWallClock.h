#pragma once

#include "time/WallClock.h"

namespace tavimor {

// The machine's local wall clock, in the time zone of the environment (TZ, /etc/localtime).
class SystemWallClock final : public WallClock {
public:
    TimeOfDay now() const override;
};

}  // namespace tavimor
