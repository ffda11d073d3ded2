#include <gtest/gtest.h>

#include "Clock.h"
#include "FakeWallClock.h"

namespace {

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

TEST_P(FormatElapsedTest, AppliesThePicture) {
    const FormatCase& c = GetParam();
    FakeWallClock wallClock;
    const Clock clock(wallClock, withSeparator(c.separator));
    EXPECT_EQ(clock.formatElapsed(c.seconds), c.expected);
}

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
                    FormatCase{"CarryIntoFifthDigit", 9999.995f, ".", "10000.00"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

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
    const Clock clock(wallClock, LocaleConventions{});
    EXPECT_EQ(clock.secondsSinceMidnight(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, SecondsSinceMidnightTest,
    testing::Values(ReadingCase{"Midnight", {0, 0, 0, 0}, 0.0f},
                    ReadingCase{"MorningKeepsMicroseconds", {0, 0, 1, 250000}, 1.25f},
                    ReadingCase{"AfternoonOn256ths", {13, 53, 32, 340000}, 50012.33984375f},
                    ReadingCase{"LastHundredthOfTheDay", {23, 59, 59, 990000}, 86399.9921875f}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return info.param.name; });

TEST(ClockElapsedTest, SubtractsInSinglePrecisionAndWrapsAtMidnight) {
    EXPECT_EQ(Clock::elapsed(50000.0f, 50012.33984375f), 12.33984375f);
    EXPECT_EQ(Clock::elapsed(1234.5f, 1234.5f), 0.0f);
    // 23:59:55 to 00:00:05 is ten seconds, not minus 86390.
    EXPECT_EQ(Clock::elapsed(86395.0f, 5.0f), 10.0f);
}

TEST(ClockTimeOfDayTest, FollowsThePatternAndTheClock) {
    FakeWallClock wallClock;
    LocaleConventions twelveHour;
    twelveHour.timePattern = "%I:%M:%S %p";
    const Clock c24(wallClock, LocaleConventions{});
    const Clock c12(wallClock, twelveHour);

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

}  // namespace
