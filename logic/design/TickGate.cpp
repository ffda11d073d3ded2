#include "design/TickGate.h"

namespace tavimor {

bool WindowVisibility::seen() const {
    return mapped && !minimised && exposed && !cloaked && !locked && sessionActive;
}

TickGate::Step TickGate::setTimerEnabled(bool enabled) {
    enabled_ = enabled;
    return settle(false);
}

TickGate::Step TickGate::setVisibility(const WindowVisibility& visibility) {
    visibility_ = visibility;
    return settle(true);
}

TickGate::Step TickGate::settle(bool catchUp) {
    const bool wanted = enabled_ && visibility_.seen();
    Step step;
    if (wanted == ticking_) return step;
    ticking_ = wanted;
    step.start = wanted;
    step.stop = !wanted;
    // Seen again while running: the display is brought up to date at once.
    step.tickNow = wanted && catchUp;
    return step;
}

}  // namespace tavimor
