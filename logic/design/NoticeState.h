#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "journal/JournalProblem.h"

namespace tavimor {

// What the journal's notice in the window shows, and when, the same in every window. The
// window turns what happens into these calls and carries out each Step answered; it owns the
// controls and the two timers (the notice's going, an announcement waiting), this owns the
// decisions. Texts are UTF-8.
//
// - stopped(cause): the records are not kept on disk (JournalProblem::notice()), the cause as
//   its tooltip; it stays until something else is shown or a click puts it away.
// - keptAgain(): they are again (JournalProblem::keptAgain()), shown for kShownFor.
// - offer(text): the run an earlier session left on, with the offer's buttons (Continue and
//   Leave), which show in an offer only; it stays until withdrawn, replaced or clicked away.
// - withdrawOffer(): puts the offer away, if it shows; anything else shown stays.
// - inform(text): a text shown for kShownFor.
// - clicked(): a click on the notice, not on its buttons, puts it away.
// - goesDue(), announcementDue(): the window's timers ran out.
// The cause's tooltip is there only while stopped.
//
// Each text shown is announced once to screen readers: at once, or, right after a record's
// announcement, once the record has had time to be heard (AnnouncementPacing). Only the latest
// text waiting is announced, and none once the notice is put away. The time since the last
// record's announcement is asked of setSinceRecord's function when a text is shown; none set
// means long ago. No clock is read here.
class NoticeState {
public:
    // How long keptAgain() and inform() show.
    static constexpr std::chrono::milliseconds kShownFor{JournalProblem::kKeptAgainShownMs};

    // What the window does to one of its timers, each single shot.
    struct Timer {
        enum class Order { Keep, Start, Stop };
        Order order = Order::Keep;
        std::chrono::milliseconds delay{0};  // for Start
    };

    // What the window does after telling an event.
    struct Step {
        enum class Show { Keep, Present, Hide };
        Show show = Show::Keep;  // Present: shown above the controls under it, with these:
        std::string text;
        std::string tooltip;                  // the cause; empty but while stopped
        bool offerButtons = false;            // whether the offer's buttons show (Present and Hide)
        Timer goes;                           // the timer that puts the notice away: goesDue()
        Timer announcement;                   // the announcement waiting: announcementDue()
        std::optional<std::string> announce;  // the text to announce now
    };

    enum class Mode { Hidden, Stopped, KeptAgain, Offer, Inform };

    void setSinceRecord(std::function<std::chrono::milliseconds()> since) {
        sinceRecord_ = std::move(since);
    }

    Step stopped(const std::string& cause);
    Step keptAgain();
    Step offer(const std::string& text);
    Step withdrawOffer();
    Step inform(const std::string& text);
    Step clicked();
    Step goesDue();
    Step announcementDue();

    Mode mode() const { return mode_; }
    bool shown() const { return mode_ != Mode::Hidden; }
    // The offer shows, and so its buttons: their choices count only now.
    bool offering() const { return mode_ == Mode::Offer; }

private:
    Step present(Mode mode, std::string text, std::string tooltip);
    Step hide();
    Timer stop(bool& running);

    Mode mode_ = Mode::Hidden;
    bool going_ = false;       // the goes timer runs
    bool announcing_ = false;  // an announcement waits for its timer
    std::string waiting_;      // its text
    std::function<std::chrono::milliseconds()> sinceRecord_;
};

}  // namespace tavimor
