#include <gtest/gtest.h>

#include "ui/TickPacing.h"

using namespace tavimor;

namespace {

struct PacingCase {
    const char* name;
    double refreshHz;
    int expectedMs;
    friend void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }
};

class TickPacingTest : public testing::TestWithParam<PacingCase> {};

TEST_P(TickPacingTest, WholeFramesAndAtLeastThirtyTicksASecond) {
    const PacingCase& c = GetParam();
    EXPECT_EQ(tickDeliveryInterval(10, c.refreshHz), c.expectedMs);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TickPacingTest,
    testing::Values(PacingCase{"Sixty", 60.0, 33},              // two frames
                    PacingCase{"NtscSixty", 59.94, 33},         // still two frames
                    PacingCase{"SeventyFive", 75.0, 26},        // two frames
                    PacingCase{"Fifty", 50.0, 20},              // one frame
                    PacingCase{"HundredFortyFour", 144.0, 27},  // four frames
                    PacingCase{"Thirty", 30.0, 33},             // one frame
                    PacingCase{"SlowerThanThirty", 24.0, 33},   // still 30 ticks a second
                    PacingCase{"Unknown", 0.0, 33}),            // as at 60 Hz
    [](const testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

TEST(TickPacingDesignTest, NeverOftenerThanTheDesignInterval) {
    EXPECT_EQ(tickDeliveryInterval(30, 1000.0), 33);
    EXPECT_EQ(tickDeliveryInterval(40, 60.0), 40);
}

}  // namespace
