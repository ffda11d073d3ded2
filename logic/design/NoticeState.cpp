/*
 * Turns each notice event into a Step for the window, keeping the mode shown and whether the
 * window's two single-shot timers run. Showing goes through present(), putting away through
 * hide(), and both use stop() so that a Stop order goes out only for a timer marked running. An
 * announcement is given with the Step at once or held in waiting_ until announcementDue() hands it
 * out.
 */
#include "design/NoticeState.h"

#include <utility>

#include "design/AnnouncementPacing.h"
#include "journal/JournalProblem.h"

namespace tavimor {

NoticeState::Step NoticeState::stopped(const std::string& cause) {
    return present(Mode::Stopped, JournalProblem::notice(), cause);
}

NoticeState::Step NoticeState::keptAgain() {
    return present(Mode::KeptAgain, JournalProblem::keptAgain(), {});
}

NoticeState::Step NoticeState::offer(const std::string& text) {
    return present(Mode::Offer, text, {});
}

// Only an offer is put away; with any other mode, or none, the empty Step keeps everything.
NoticeState::Step NoticeState::withdrawOffer() { return offering() ? hide() : Step{}; }

NoticeState::Step NoticeState::inform(const std::string& text) {
    return present(Mode::Inform, text, {});
}

NoticeState::Step NoticeState::clicked() { return hide(); }

NoticeState::Step NoticeState::goesDue() {
    // A timer that ran out after the notice was put away or shown anew with no end.
    if (!going_) return Step{};
    return hide();
}

NoticeState::Step NoticeState::announcementDue() {
    Step step;
    if (!announcing_) return step;
    // Hands out the text held and clears it, so a later call finds nothing to announce.
    step.announcement = stop(announcing_);
    step.announce = std::move(waiting_);
    waiting_.clear();
    return step;
}

NoticeState::Step NoticeState::present(Mode mode, std::string text, std::string tooltip) {
    mode_ = mode;
    Step step;
    step.show = Step::Show::Present;
    step.offerButtons = mode == Mode::Offer;
    step.tooltip = std::move(tooltip);
    // Shown for a while, or until put away: a timer left from before must not end it.
    if (mode == Mode::KeptAgain || mode == Mode::Inform) {
        step.goes = Timer{Timer::Order::Start, kShownFor};
        going_ = true;
    } else {
        // Stopped and Offer stay until put away, so a going timer still running is stopped.
        step.goes = stop(going_);
    }
    const std::chrono::milliseconds wait = AnnouncementPacing::waitAfterRecord(
        sinceRecord_ ? sinceRecord_() : AnnouncementPacing::kRecordHeard);
    if (wait.count() > 0) {
        // An earlier text waiting is never announced: this one replaces it.
        step.announcement = Timer{Timer::Order::Start, wait};
        announcing_ = true;
        waiting_ = text;
    } else {
        step.announcement = stop(announcing_);
        waiting_.clear();
        step.announce = text;
    }
    step.text = std::move(text);
    return step;
}

NoticeState::Step NoticeState::hide() {
    Step step;
    step.goes = stop(going_);
    step.announcement = stop(announcing_);
    waiting_.clear();
    // Already hidden: show stays Keep, so a late click or timer asks nothing more.
    if (mode_ == Mode::Hidden) return step;
    mode_ = Mode::Hidden;
    step.show = Step::Show::Hide;
    return step;
}

NoticeState::Timer NoticeState::stop(bool& running) {
    if (!running) return Timer{};
    running = false;
    return Timer{Timer::Order::Stop, {}};
}

}  // namespace tavimor
