#pragma once

#include <string>

#include "format/LocaleConventions.h"

namespace tavimor {

// POSIX only: the conventions of explicitly named locales, one for the decimal separator
// (LC_NUMERIC) and one for the time layout (LC_TIME). An empty name means the environment's
// choice for that category (LC_ALL, then LC_NUMERIC or LC_TIME, then LANG), as newlocale()
// resolves it. A category whose locale the machine lacks keeps the "C" conventions.
LocaleConventions localeConventionsFromNames(const std::string& numericName,
                                             const std::string& timeName);

// A locale's strftime time format (T_FMT) as a time pattern of LocaleConventions: %T and %R
// spelled out, %r as `twelveHourFormat` (T_FMT_AMPM), the E and O modifiers dropped, and so
// are time-zone fields with the blanks before them and any date field.
std::string timePatternFromStrftime(const std::string& format, const std::string& twelveHourFormat);

}  // namespace tavimor
