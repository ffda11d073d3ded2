#pragma once

#include <locale>
#include <string>

// The user's conventions for the two texts the stopwatch writes: the decimal separator of an
// elapsed value (LC_NUMERIC) and the layout of the time of day (LC_TIME). Plain data, so that
// tests can set any convention without touching the machine's locale.
struct LocaleConventions {
    std::string decimalSeparator = ".";

    // strftime-style pattern for a time of day with seconds and without a date or time zone,
    // expanded with the names (AM/PM, digits) of timeLocale.
    std::string timePattern = "%H:%M:%S";
    std::locale timeLocale = std::locale::classic();

    // The conventions the environment names (LC_ALL, then LC_NUMERIC / LC_TIME, then LANG).
    // Never throws: a category whose locale the machine lacks keeps the "C" conventions above.
    static LocaleConventions fromEnvironment();

    // The same for explicitly named locales; an empty name means "C".
    static LocaleConventions fromLocaleNames(const std::string& numericName,
                                             const std::string& timeName);
};
