#pragma once

#include <string>

#include "format/LocaleConventions.h"
#include "time/WallClock.h"

namespace tavimor {

// The time of day in the small pattern language of LocaleConventions::timePattern: %H %I (two
// digits), %-H %-I (no padding), %k %l (blank-padded), %M %S (two digits), %p (amText before
// noon, pmText from noon on), %%. Any other byte, including a '%' that starts none of these,
// is copied as it stands, so UTF-8 literals pass whole.
std::string expandTimePattern(const LocaleConventions& conventions, const TimeOfDay& time);

}  // namespace tavimor
