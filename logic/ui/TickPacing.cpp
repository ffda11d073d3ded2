#include "ui/TickPacing.h"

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

int tickDeliveryInterval(int designIntervalMs, double refreshHz) {
    const double hz = refreshHz > 0.0 ? refreshHz : kDefaultRefreshHz;
    const double framesPerTick =
        std::max(1.0, std::floor(hz / kFewestTicksPerSecond * (1.0 + kRateSlack)));
    const int interval = static_cast<int>(std::floor(framesPerTick * 1000.0 / hz));
    return std::max(designIntervalMs, std::min(interval, kLongestIntervalMs));
}

}  // namespace tavimor
