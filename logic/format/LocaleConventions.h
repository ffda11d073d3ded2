#pragma once

#include <string>

namespace tavimor {

// The user's conventions for the two texts the stopwatch writes: the decimal separator of an
// elapsed value and the layout of the time of day. Plain data, so that tests can set any
// convention without touching the machine's locale; Clock expands it itself.
struct LocaleConventions {
    // Whole, in UTF-8; may be several bytes (U+066B in Pashto).
    std::string decimalSeparator = ".";

    // A time of day with seconds, no date or zone, in a small strftime-like language that
    // Clock expands itself: %H %I (two digits), %-H %-I (no padding), %k %l (blank-padded),
    // %M %S, %p (amText or pmText), %%; anything else is a UTF-8 literal.
    std::string timePattern = "%H:%M:%S";
    std::string amText = "AM";
    std::string pmText = "PM";

    // The conventions of the user's environment. Never throws: a category whose locale the
    // machine lacks keeps the "C" conventions above. Defined in the platform's file.
    static LocaleConventions fromEnvironment();
};

}  // namespace tavimor
