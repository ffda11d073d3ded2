/*
 * Checks how often the display is ticked for a design interval and a screen refresh rate. The
 * exact period is a whole number of screen frames, never shorter than the design interval and,
 * where the screen allows, about a thirtieth of a second or less. The delivered interval is that
 * period cut to whole milliseconds; below 30 Hz or at an unknown rate the period is 33.333 ms.
 */
#include <gtest/gtest.h>

#include "design/TickPacing.h"

using namespace tavimor;

namespace {

struct PacingCase {
    const char* name;
    double refreshHz;
    int expectedMs;
    double expectedPeriodMs;  // the exact pace
    friend void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }
};

class TickPacingTest : public testing::TestWithParam<PacingCase> {};

TEST_P(TickPacingTest, WholeFramesAndAtLeastThirtyTicksASecond) {
    const PacingCase& c = GetParam();
    EXPECT_EQ(tickDeliveryInterval(10, c.refreshHz), c.expectedMs);
    // Expected periods are written to three decimals, hence the 0.005 tolerance.
    EXPECT_NEAR(tickPeriodMs(10, c.refreshHz), c.expectedPeriodMs, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TickPacingTest,
    testing::Values(PacingCase{"Sixty", 60.0, 33, 33.333},              // two frames
                    PacingCase{"NtscSixty", 59.94, 33, 33.367},         // still two frames
                    PacingCase{"SeventyFive", 75.0, 26, 26.667},        // two frames
                    PacingCase{"Fifty", 50.0, 20, 20.0},                // one frame
                    PacingCase{"HundredFortyFour", 144.0, 27, 27.778},  // four frames
                    PacingCase{"Thirty", 30.0, 33, 33.333},             // one frame
                    PacingCase{"SlowerThanThirty", 24.0, 33, 33.333},   // still 30 ticks a second
                    PacingCase{"Unknown", 0.0, 33, 33.333}),            // as at 60 Hz
    [](const testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

// The design interval is a floor: 30 ms at 1000 Hz gives 33 one-millisecond frames, and 40 ms at
// 60 Hz gives exactly 40 rather than two 16.7 ms frames.
TEST(TickPacingDesignTest, NeverOftenerThanTheDesignInterval) {
    EXPECT_EQ(tickDeliveryInterval(30, 1000.0), 33);
    EXPECT_EQ(tickDeliveryInterval(40, 60.0), 40);
    EXPECT_DOUBLE_EQ(tickPeriodMs(40, 60.0), 40.0);
}

}  // namespace
