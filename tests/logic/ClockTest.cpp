/*
 * Checks the Clock against a fake wall clock: formatting elapsed seconds in a fixed picture with
 * the locale's decimal separator, reading the time of day as single-precision seconds since
 * midnight, measuring runs across midnight and wall clock changes, and expanding time-of-day
 * patterns. Each Clock is built from the fake and the fake's own monotonic(), so one object moves
 * both clocks. The parameterized suites take the test name from each case's `name` through the
 * lambda after the values, and PrintTo shows that name in failure messages instead of the struct's
 * bytes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "FakeWallClock.h"
#include "core/Clock.h"

using namespace tavimor;

namespace {

// Default conventions apart from the decimal separator, which may be more than one byte.
LocaleConventions withSeparator(const char* separator) {
    LocaleConventions conventions;
    conventions.decimalSeparator = separator;
    return conventions;
}

struct FormatCase {
    const char* name;
    float seconds;
    const char* separator;
    const char* expected;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class FormatElapsedTest : public testing::TestWithParam<FormatCase> {};

// The clock is never read here; only the separator in the conventions shapes the text.
TEST_P(FormatElapsedTest, AppliesThePicture) {
    const FormatCase& c = GetParam();
    FakeWallClock wallClock;
    const Clock clock(wallClock, wallClock.monotonic(), withSeparator(c.separator));
    EXPECT_EQ(clock.formatElapsed(c.seconds), c.expected);
}

// The picture: at least four integer digits, zero-padded, two decimals, a leading minus, and
// dashes for values that cannot be shown. 12.33984375f is exactly 12 + 87/256 and rounds to
// "0012.34"; 9999.995f is stored as 9999.9951171875, so it rounds up and carries into a fifth
// digit, giving "10000.00".
INSTANTIATE_TEST_SUITE_P(
    Picture, FormatElapsedTest,
    testing::Values(FormatCase{"Zero", 0.0f, ".", "0000.00"},
                    FormatCase{"ZeroComma", 0.0f, ",", "0000,00"},
                    FormatCase{"HalfSecond", 5.5f, ".", "0005.50"},
                    FormatCase{"EveningSpacing", 12.33984375f, ".", "0012.34"},
                    FormatCase{"EveningSpacingComma", 12.33984375f, ",", "0012,34"},
                    FormatCase{"FiveIntegerDigits", 12345.678f, ".", "12345.68"},
                    FormatCase{"AlmostADay", 86390.0f, ".", "86390.00"},
                    FormatCase{"Negative", -3.25f, ".", "-0003.25"},
                    FormatCase{"NegativeFiveDigits", -86390.0f, ".", "-86390.00"},
                    // 0.015f is 0.0149999996...: rounding works on the value's exact digits.
                    FormatCase{"JustBelowHalfHundredth", 0.015f, ".", "0000.01"},
                    FormatCase{"ExactHalfRoundsAway", 12.125f, ".", "0012.13"},
                    FormatCase{"CarryIntoMinute", 59.999f, ".", "0060.00"},
                    FormatCase{"CarryIntoFifthDigit", 9999.995f, ".", "10000.00"},
                    // Pashto's U+066B is two bytes of UTF-8; both are kept.
                    FormatCase{"MultiByteSeparator", 12.33984375f, "\u066B", "0012\u066B34"},
                    FormatCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), ".",
                               "----.--"},
                    FormatCase{"Infinite", -std::numeric_limits<float>::infinity(), ",", "----,--"},
                    FormatCase{"TooLargeForHundredths", 1e30f, ".", "----.--"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// `expected` is the float nearest the time. At 13:53:32.34 that is 50012.34 s, but floats near
// 50000 are spaced 1/256 apart, so the nearest is 50012.33984375. Near 86399 the spacing is 1/128,
// so 23:59:59.99 reads as 86399.9921875.
struct ReadingCase {
    const char* name;
    TimeOfDay time;
    float expected;
    friend void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }
};

class SecondsSinceMidnightTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(SecondsSinceMidnightTest, RoundsToSinglePrecision) {
    const ReadingCase& c = GetParam();
    FakeWallClock wallClock;
    wallClock.set(c.time.hour, c.time.minute, c.time.second, c.time.microsecond);
    const Clock clock(wallClock, wallClock.monotonic(), LocaleConventions{});
    EXPECT_EQ(clock.read().seconds, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, SecondsSinceMidnightTest,
    testing::Values(ReadingCase{"Midnight", {0, 0, 0, 0}, 0.0f},
                    ReadingCase{"MorningKeepsMicroseconds", {0, 0, 1, 250000}, 1.25f},
                    ReadingCase{"AfternoonOn256ths", {13, 53, 32, 340000}, 50012.33984375f},
                    ReadingCase{"LastHundredthOfTheDay", {23, 59, 59, 990000}, 86399.9921875f}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return info.param.name; });

// A run on the fake clocks: it starts at `start` (seconds since midnight), `before` seconds
// pass, the wall clock is set by `change` seconds (0: not set), `after` more seconds pass.
struct RunCase {
    const char* name;
    double start;
    double before;
    // A relative jump, so a change of exactly 0 cannot be asked for: 0 means the wall clock is
    // left alone.
    double change;
    double after;
    const char* expected;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class ClockElapsedTest : public testing::TestWithParam<RunCase> {};

TEST_P(ClockElapsedTest, FollowsTheTimeThatPassed) {
    const RunCase& c = GetParam();
    FakeWallClock wallClock;
    const Clock clock(wallClock, wallClock.monotonic(), LocaleConventions{});
    wallClock.setSeconds(c.start);
    const ClockReading startReading = clock.read();
    const float start = startReading.seconds;
    wallClock.pass(c.before);
    // Sets the wall clock to where it would stand after `before` seconds, moved by `change`.
    if (c.change != 0) wallClock.changeSeconds(c.start + c.before + c.change);
    wallClock.pass(c.after);
    const ClockReading nowReading = clock.read();
    const float now = nowReading.seconds;

    // The check goes through the formatted text, so the float rounding of the two readings does
    // not decide the outcome.
    const float elapsed = Clock::elapsed(startReading, nowReading);
    EXPECT_EQ(clock.formatElapsed(elapsed), c.expected);
    // The exact comparison only makes sense when the wall readings still reflect the time that
    // passed: no jump, and less than a day in all.
    if (c.change == 0 && c.before + c.after < 86400) {
        // Without a clock change, exactly the single-precision difference of the readings,
        // gaining a day across midnight.
        EXPECT_EQ(elapsed, now - start < 0 ? now - start + 86400.0f : now - start);
    }
}

// SetBackAnHour: the run starts at 10795 and, 5 s later at 10800, the wall clock is set to 7200;
// 5.01 s later the result must still be 10.01, not the wall difference. AcrossMidnight: the wall
// clock goes from 86395 to 5, and -86390 + 86400 gives 10. LongerThanADay expects 90000.50, more
// than a wall clock day can hold.
INSTANTIATE_TEST_SUITE_P(
    Runs, ClockElapsedTest,
    testing::Values(RunCase{"NoChange", 50000, 5, 0, 7.34, "0012.34"},
                    RunCase{"NoChangeOnEveningSpacing", 72000, 6, 0, 6.34, "0012.34"},
                    RunCase{"AcrossMidnight", 86395, 5, 0, 5, "0010.00"},
                    // 02:59:55 summer time, 03:00 becomes 02:00 winter time.
                    RunCase{"SetBackAnHour", 10795, 5, -3600, 5.01, "0010.01"},
                    // 01:59:55 winter time, 02:00 becomes 03:00 summer time.
                    RunCase{"SetForwardAnHour", 7195, 5, 3600, 5.01, "0010.01"},
                    RunCase{"SetBackHalfAMinuteByNtp", 43200, 60, -30, 40, "0100.00"},
                    RunCase{"SmallStepByNtp", 43200, 5, 0.02, 5, "0010.00"},
                    RunCase{"SetBackAcrossMidnight", 10, 5, -60, 5, "0010.00"},
                    // Both clocks count a suspended machine's time.
                    RunCase{"SuspendOfFiveMinutes", 36000, 2, 0, 303, "0305.00"},
                    RunCase{"LongerThanADay", 43200, 90000, 0, 0.5, "90000.50"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// 27.99 s shows as 27, so seconds are cut off, not rounded. In the 12-hour pattern 14 shows as 02
// PM and hour 0 as 12 AM.
TEST(ClockTimeOfDayTest, FollowsThePatternAndTheClock) {
    FakeWallClock wallClock;
    LocaleConventions twelveHour;
    twelveHour.timePattern = "%I:%M:%S %p";
    Clock c24(wallClock, wallClock.monotonic(), LocaleConventions{});
    Clock c12(wallClock, wallClock.monotonic(), twelveHour);

    wallClock.set(14, 3, 27, 990000);
    EXPECT_EQ(c24.timeOfDayText(), "14:03:27");
    EXPECT_EQ(c12.timeOfDayText(), "02:03:27 PM");

    // The next second shows the next second, and midnight shows as 00.
    wallClock.set(14, 3, 28);
    EXPECT_EQ(c24.timeOfDayText(), "14:03:28");
    wallClock.set(0, 0, 5);
    EXPECT_EQ(c24.timeOfDayText(), "00:00:05");
    EXPECT_EQ(c12.timeOfDayText(), "12:00:05 AM");
}

struct PatternCase {
    const char* name;
    const char* pattern;
    TimeOfDay time;
    const char* expected;
    friend void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }
};

class TimePatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(TimePatternTest, ExpandsTheSmallLanguage) {
    const PatternCase& c = GetParam();
    FakeWallClock wallClock;
    wallClock.set(c.time.hour, c.time.minute, c.time.second);
    LocaleConventions conventions;
    conventions.timePattern = c.pattern;
    // Uncommon AM and PM texts show that %p takes the conventions' texts rather than fixed ones.
    conventions.amText = "vorm.";
    conventions.pmText = "nachm.";
    Clock clock(wallClock, wallClock.monotonic(), conventions);
    EXPECT_EQ(clock.timeOfDayText(), c.expected);
}

// %-H and %-I drop the zero padding, while %k and %l pad with a blank. %% gives a single %. An
// unknown %Q, a %-M and a trailing % are kept exactly as typed. Bytes of multi-byte UTF-8 text
// between the codes pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TimePatternTest,
    testing::Values(PatternCase{"Unpadded", "%-H.%M.%S|%-I", {9, 5, 7, 0}, "9.05.07|9"},
                    PatternCase{"BlankPadded", "%k|%l", {9, 5, 7, 0}, " 9| 9"},
                    PatternCase{"TwelveHourEvening", "%l:%M %p", {21, 5, 7, 0}, " 9:05 nachm."},
                    PatternCase{"NoonAndMidnight", "%I %p|%-I", {12, 0, 0, 0}, "12 nachm.|12"},
                    PatternCase{"Utf8Literals",
                                "%H\uC2DC %M\uBD84 %S\uCD08",
                                {14, 3, 27, 0},
                                "14\uC2DC 03\uBD84 27\uCD08"},
                    PatternCase{"PercentAndStrays", "%%H %Q %-M %", {14, 3, 27, 0}, "%H %Q %-M %"}),
    [](const testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

}  // namespace
