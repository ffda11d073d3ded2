/*
 * Turns wall-clock readings into the stopwatch's numbers and texts. secondsSinceMidnight reads the
 * WallClock anew on every call, and elapsed subtracts two such float readings. formatElapsed
 * renders a value as at least four integer digits, the configured separator and two hundredths.
 * timeOfDayText formats the current whole second through the configured locale and pattern, and
 * reuses the last text while the second is unchanged.
 */
#include "Clock.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "WallClock.h"

namespace {
constexpr float kSecondsPerDay = 86400.0f;
}

Clock::Clock(const WallClock& wallClock, LocaleConventions conventions)
    : wallClock_(wallClock), conventions_(std::move(conventions)) {}

float Clock::secondsSinceMidnight() const {
    const TimeOfDay t = wallClock_.now();
    // The sum is built in double and rounded to float only once, on return.
    const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.microsecond / 1e6;
    return static_cast<float>(seconds);
}

float Clock::elapsed(float start, float now) {
    float difference = now - start;
    // Across midnight, start 86399.5 and now 0.25 give -86399.25, plus 86400 = 0.75.
    if (difference < 0.0f) difference += kSecondsPerDay;
    return difference;
}

std::string Clock::formatElapsed(float seconds) const {
    // A float has 24 significant bits, so seconds * 100 is exact in double precision and
    // the rounding to hundredths (half away from zero) works on the value's exact digits.
    const long long hundredths = std::llround(static_cast<double>(seconds) * 100.0);
    // Negating in unsigned keeps the most negative long long defined.
    const unsigned long long magnitude = hundredths < 0
                                             ? 0ULL - static_cast<unsigned long long>(hundredths)
                                             : static_cast<unsigned long long>(hundredths);

    char digits[24];
    // For example, 5.5 becomes 550 hundredths, so this writes "5", the fraction is 50, and the
    // text is "0005.50"; -0.004 rounds to 0 and gets no minus.
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude / 100);
    const std::size_t integerDigits = static_cast<std::size_t>(end - digits);
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);

    std::string text;
    text.reserve(integerDigits + 8);
    if (hundredths < 0) text += '-';
    if (integerDigits < 4) text.append(4 - integerDigits, '0');
    text.append(digits, integerDigits);
    text += conventions_.decimalSeparator;
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

std::string Clock::timeOfDayText() const {
    const TimeOfDay t = wallClock_.now();
    const int secondOfDay = t.hour * 3600 + t.minute * 60 + t.second;
    // The cache starts at -1, so the first call always formats.
    if (secondOfDay != cachedSecondOfDay_) {
        std::tm fields{};
        fields.tm_hour = t.hour;
        fields.tm_min = t.minute;
        fields.tm_sec = t.second;
        std::ostringstream out;
        out.imbue(conventions_.timeLocale);
        out << std::put_time(&fields, conventions_.timePattern.c_str());
        cachedTimeText_ = out.str();
        cachedSecondOfDay_ = secondOfDay;
    }
    return cachedTimeText_;
}
