#include "design/TickPacing.h"

#include <algorithm>
#include <cmath>

namespace tavimor {

namespace {
constexpr double kFewestTicksPerSecond = 30.0;
constexpr int kLongestIntervalMs = 33;  // 1000 / 30, rounded down
constexpr double kDefaultRefreshHz = 60.0;
// A screen up to 1 % slower than a multiple of 30 Hz counts as that multiple.
constexpr double kRateSlack = 0.01;
}  // namespace

double tickPeriodMs(int designIntervalMs, double refreshHz) {
    const double hz = refreshHz > 0.0 ? refreshHz : kDefaultRefreshHz;
    const double framesPerTick =
        std::max(1.0, std::floor(hz / kFewestTicksPerSecond * (1.0 + kRateSlack)));
    const double period = framesPerTick * 1000.0 / hz;
    // A screen slower than 30 Hz: 30 ticks a second all the same, out of step with it.
    const double longest = 1000.0 / kFewestTicksPerSecond;
    return std::max(static_cast<double>(designIntervalMs),
                    period <= longest * (1.0 + kRateSlack) ? period : longest);
}

int tickDeliveryInterval(int designIntervalMs, double refreshHz) {
    const int interval = static_cast<int>(std::floor(tickPeriodMs(designIntervalMs, refreshHz)));
    return std::max(designIntervalMs, std::min(interval, kLongestIntervalMs));
}

}  // namespace tavimor
