/*
 * Takes each reading from a wall clock and a monotonic clock together, and turns readings into
 * texts. read stores the monotonic time, the wall seconds in double, and the same seconds rounded
 * to float. elapsed trusts the float wall difference while both clocks agree on the time passed,
 * and otherwise returns the monotonic time passed. formatElapsed writes "0000.00"-style text, or
 * dashes when the value cannot be shown. timeOfDayText hands the pattern expansion to
 * expandTimePattern and reuses its result within one second.
 */
#include "core/Clock.h"

#include <charconv>
#include <cmath>

#include "format/TimePattern.h"
#include "time/MonotonicClock.h"
#include "time/WallClock.h"

namespace tavimor {

namespace {
constexpr float kSecondsPerDay = 86400.0f;
// Hundredths beyond this do not fit a long long (9.22e18).
constexpr double kLargestHundredths = 9e18;
}  // namespace

Clock::Clock(const WallClock& wallClock, const MonotonicClock& monotonicClock,
             LocaleConventions conventions)
    : wallClock_(wallClock),
      monotonicClock_(monotonicClock),
      conventions_(std::move(conventions)) {}

ClockReading Clock::read() const {
    const TimeOfDay t = wallClock_.now();
    ClockReading reading;
    // Both clocks are read back to back, so elapsed can compare what each says has passed.
    reading.moment.monotonic = monotonicClock_.now();
    reading.moment.wallSeconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.microsecond / 1e6;
    reading.seconds = static_cast<float>(reading.moment.wallSeconds);
    return reading;
}

float Clock::elapsed(const ClockReading& start, const ClockReading& now) {
    const ClockMoment& startMoment = start.moment;
    const ClockMoment& nowMoment = now.moment;
    float difference = now.seconds - start.seconds;
    if (difference < 0.0f) difference += kSecondsPerDay;

    double wallPassed = nowMoment.wallSeconds - startMoment.wallSeconds;
    // Wraps across midnight in the same way as the float difference.
    if (wallPassed < 0.0) wallPassed += kSecondsPerDay;
    const double passed =
        std::chrono::duration<double>(nowMoment.monotonic - startMoment.monotonic).count();
    // Suppose the wall clock is set back an hour 10 s into a run. wallPassed is then -3590 + 86400
    // = 82810, while the monotonic clock shows 10. Unless kSameClockTolerance exceeds that gap, 10
    // is returned.
    if (std::abs(wallPassed - passed) <= kSameClockTolerance) return difference;
    return static_cast<float>(passed);
}

std::string Clock::formatElapsed(float seconds) const {
    const double scaled = static_cast<double>(seconds) * 100.0;
    // Infinity, NaN and magnitudes whose hundredths reach kLargestHundredths give dashes with the
    // usual separator, for example "----.--", instead of digits.
    if (!std::isfinite(scaled) || std::abs(scaled) >= kLargestHundredths)
        return "----" + conventions_.decimalSeparator + "--";

    // A float has 24 significant bits, so seconds * 100 is exact in double precision and
    // the rounding to hundredths (half away from zero) works on the value's exact digits.
    const long long hundredths = std::llround(scaled);
    const unsigned long long magnitude = hundredths < 0
                                             ? 0ULL - static_cast<unsigned long long>(hundredths)
                                             : static_cast<unsigned long long>(hundredths);

    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude / 100);
    const std::size_t integerDigits = static_cast<std::size_t>(end - digits);
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);

    std::string text;
    // The reserve covers sign, padding, separator and two fraction digits.
    text.reserve(integerDigits + conventions_.decimalSeparator.size() + 6);
    if (hundredths < 0) text += '-';
    if (integerDigits < 4) text.append(4 - integerDigits, '0');
    text.append(digits, integerDigits);
    text += conventions_.decimalSeparator;
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

std::string Clock::timeOfDayText() {
    const TimeOfDay t = wallClock_.now();
    const int secondOfDay = t.hour * 3600 + t.minute * 60 + t.second;
    // Formats only when the second of the day changes; -1 or any other starting value unequal to a
    // real second forces the first call to format.
    if (secondOfDay != cachedSecondOfDay_) {
        cachedTimeText_ = expandTimePattern(conventions_, t);
        cachedSecondOfDay_ = secondOfDay;
    }
    return cachedTimeText_;
}

}  // namespace tavimor
