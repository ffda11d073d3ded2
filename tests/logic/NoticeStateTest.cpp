/*
 * Drives NoticeState through scripted event sequences and compares each Step it returns, written
 * short by describe(), with the expected strings. It then checks the final mode against shown()
 * and offering(). Each Event carries the time since the last record's announcement; the fixture
 * gives the state a callback that reads a variable set just before each event is told, so the
 * state sees that event's time. tell() maps each event kind onto its NoticeState method. The
 * expectations show an 8000 ms timer for notices that go by themselves, and an announcement wait
 * that fills up the rest of 2000 ms since the record.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "design/NoticeState.h"
#include "journal/JournalProblem.h"

using namespace tavimor;
using std::chrono::milliseconds;

namespace {

// What the window tells the notice's state, with the time since the last record's
// announcement at that moment (long ago unless told).
struct Event {
    enum Kind { Stopped, KeptAgain, Offer, Withdraw, Inform, Click, GoesDue, AnnouncementDue };
    Kind kind;
    std::string text = {};  // the cause of Stopped, the text of Offer and Inform
    // 2000 ms is the smallest time that HeardJustNowOrNot expects to announce at once; 1999 ms
    // still waits 1 ms. So the default counts as long ago.
    milliseconds since{2000};
};

// A step in short: "show:TEXT" (NOTICE and KEPT for the journal's own texts) with "tip:CAUSE"
// and "buttons" when so, or "hide"; "goes+MS" or "goes-stop"; "wait+MS" or "wait-stop" for
// the announcement waiting; "say:TEXT" for one made now; "-" for nothing to do.
std::string describe(const NoticeState::Step& step) {
    // Replaces the journal's own notice texts with NOTICE and KEPT, so the expected strings do not
    // depend on their wording or translation.
    const auto name = [](const std::string& text) -> std::string {
        if (text == JournalProblem::notice()) return "NOTICE";
        if (text == JournalProblem::keptAgain()) return "KEPT";
        return text;
    };
    // Renders a timer order as " goes+8000", " wait-stop" and so on. Keep adds nothing, so a step
    // that leaves a timer alone does not mention it.
    const auto timer = [](const char* which, const NoticeState::Timer& t) -> std::string {
        switch (t.order) {
            case NoticeState::Timer::Order::Start:
                return std::string(" ") + which + "+" + std::to_string(t.delay.count());
            case NoticeState::Timer::Order::Stop:
                return std::string(" ") + which + "-stop";
            case NoticeState::Timer::Order::Keep:
                break;
        }
        return {};
    };
    // Each part begins with a space, and substr(1) drops the first one. A step that shows, hides,
    // times and says nothing comes out as "-".
    std::string out;
    if (step.show == NoticeState::Step::Show::Present) {
        out += " show:" + name(step.text);
        if (!step.tooltip.empty()) out += " tip:" + step.tooltip;
        if (step.offerButtons) out += " buttons";
    } else if (step.show == NoticeState::Step::Show::Hide) {
        // A hide never names a tooltip or text; buttons on a hide are still marked, so a step that
        // hides while offering buttons would not pass as a plain "hide".
        out += step.offerButtons ? " hide+buttons" : " hide";
    }
    // The goes timer is always written before the wait timer, as in "hide goes-stop wait-stop".
    out += timer("goes", step.goes) + timer("wait", step.announcement);
    if (step.announce) out += " say:" + name(*step.announce);
    return out.empty() ? "-" : out.substr(1);
}

NoticeState::Step tell(NoticeState& state, const Event& e) {
    switch (e.kind) {
        case Event::Stopped:
            return state.stopped(e.text);
        case Event::KeptAgain:
            return state.keptAgain();
        case Event::Offer:
            return state.offer(e.text);
        case Event::Withdraw:
            return state.withdrawOffer();
        case Event::Inform:
            return state.inform(e.text);
        case Event::Click:
            return state.clicked();
        case Event::GoesDue:
            return state.goesDue();
        case Event::AnnouncementDue:
            return state.announcementDue();
    }
    // Reached only for a kind outside the enum; it keeps every path returning a Step.
    return {};
}

struct SequenceCase {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> steps;
    NoticeState::Mode modeAtEnd;
    // Lets gtest print a failing case by its name instead of dumping its vectors.
    friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

class NoticeStateTest : public testing::TestWithParam<SequenceCase> {};

// `since` is captured by reference, so the callback reads whatever value the loop last set. In
// WaitsForTheRecord, 500 ms gives "wait+1500", the rest of 2000 ms. In OnlyTheLatestWaiting, 1200
// ms gives "wait+800".
TEST_P(NoticeStateTest, AnswersEachEvent) {
    const SequenceCase& c = GetParam();
    NoticeState state;
    milliseconds since{0};
    state.setSinceRecord([&since] { return since; });
    std::vector<std::string> steps;
    for (const Event& e : c.events) {
        since = e.since;
        steps.push_back(describe(tell(state, e)));
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(state.mode(), c.modeAtEnd);
    // Besides the mode, shown() must hold in every mode but Hidden, and offering() only in Offer.
    EXPECT_EQ(state.shown(), c.modeAtEnd != NoticeState::Mode::Hidden);
    EXPECT_EQ(state.offering(), c.modeAtEnd == NoticeState::Mode::Offer);
}

using E = Event;
using M = NoticeState::Mode;
// The name generator makes each case's name part of its test name, so the names must stay valid
// identifiers and unique.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NoticeStateTest,
    testing::Values(
        // The journal's state: the problem stays, its cause as the tooltip; the recovery goes.
        SequenceCase{"StoppedStaysUntilClicked",
                     {{E::Stopped, "disk full"}, {E::Click}},
                     {"show:NOTICE tip:disk full say:NOTICE", "hide"},
                     M::Hidden},
        SequenceCase{
            "KeptAgainGoesByItself",
            {{E::Stopped, "c"}, {E::KeptAgain}, {E::GoesDue}},
            {"show:NOTICE tip:c say:NOTICE", "show:KEPT goes+8000 say:KEPT", "hide goes-stop"},
            M::Hidden},
        // A new problem while the recovery shows: its timer must not put the problem away.
        SequenceCase{
            "StoppedAfterKeptAgainStays",
            {{E::KeptAgain}, {E::Stopped, "c"}, {E::GoesDue}},
            {"show:KEPT goes+8000 say:KEPT", "show:NOTICE tip:c goes-stop say:NOTICE", "-"},
            M::Stopped},
        SequenceCase{"ClickWhileHidden", {{E::Click}, {E::GoesDue}}, {"-", "-"}, M::Hidden},
        // The offer: buttons only there, no end of its own, withdrawn only itself.
        SequenceCase{"OfferHasButtonsAndNoEnd",
                     {{E::Inform, "saved"}, {E::Offer, "run left on"}, {E::GoesDue}},
                     {"show:saved goes+8000 say:saved",
                      "show:run left on buttons goes-stop say:run left on", "-"},
                     M::Offer},
        SequenceCase{"InformAfterOfferPutsTheButtonsAway",
                     {{E::Offer, "o"}, {E::Inform, "i"}, {E::Withdraw}, {E::GoesDue}},
                     {"show:o buttons say:o", "show:i goes+8000 say:i", "-", "hide goes-stop"},
                     M::Hidden},
        SequenceCase{"WithdrawOffer",
                     {{E::Offer, "o"}, {E::Withdraw}, {E::Withdraw}},
                     {"show:o buttons say:o", "hide", "-"},
                     M::Hidden},
        SequenceCase{"WithdrawLeavesTheProblem",
                     {{E::Stopped, "c"}, {E::Withdraw}},
                     {"show:NOTICE tip:c say:NOTICE", "-"},
                     M::Stopped},
        SequenceCase{"StoppedReplacesTheOffer",
                     {{E::Offer, "o"}, {E::Stopped, "c"}, {E::Withdraw}},
                     {"show:o buttons say:o", "show:NOTICE tip:c say:NOTICE", "-"},
                     M::Stopped},
        SequenceCase{"InformAgainShowsItsWholeTime",
                     {{E::Inform, "a"}, {E::Inform, "b"}, {E::GoesDue}},
                     {"show:a goes+8000 say:a", "show:b goes+8000 say:b", "hide goes-stop"},
                     M::Hidden},
        // Right after a record: announced once it has been heard, only the latest text.
        SequenceCase{"WaitsForTheRecord",
                     {{E::Stopped, "c", milliseconds{500}}, {E::AnnouncementDue}},
                     {"show:NOTICE tip:c wait+1500", "wait-stop say:NOTICE"},
                     M::Stopped},
        SequenceCase{"OnlyTheLatestWaiting",
                     {{E::Stopped, "c", milliseconds{500}},
                      {E::KeptAgain, "", milliseconds{1200}},
                      {E::AnnouncementDue},
                      {E::AnnouncementDue}},
                     {"show:NOTICE tip:c wait+1500", "show:KEPT goes+8000 wait+800",
                      "wait-stop say:KEPT", "-"},
                     M::KeptAgain},
        SequenceCase{"HeardJustNowOrNot",
                     {{E::Inform, "a", milliseconds{1999}}, {E::Inform, "b", milliseconds{2000}}},
                     {"show:a goes+8000 wait+1", "show:b goes+8000 wait-stop say:b"},
                     M::Inform},
        SequenceCase{"ShownAnewWhileWaitingSaysOnlyTheNew",
                     {{E::Stopped, "c", milliseconds{0}},
                      {E::Offer, "o", milliseconds{3000}},
                      {E::AnnouncementDue}},
                     {"show:NOTICE tip:c wait+2000", "show:o buttons wait-stop say:o", "-"},
                     M::Offer},
        // Put away, nothing more is said.
        SequenceCase{"ClickCancelsTheWaiting",
                     {{E::Offer, "o", milliseconds{0}}, {E::Click}, {E::AnnouncementDue}},
                     {"show:o buttons wait+2000", "hide wait-stop", "-"},
                     M::Hidden},
        SequenceCase{"WithdrawCancelsTheWaiting",
                     {{E::Offer, "o", milliseconds{0}}, {E::Withdraw}},
                     {"show:o buttons wait+2000", "hide wait-stop"},
                     M::Hidden},
        SequenceCase{"GoingCancelsTheWaiting",
                     {{E::KeptAgain, "", milliseconds{0}}, {E::GoesDue}},
                     {"show:KEPT goes+8000 wait+2000", "hide goes-stop wait-stop"},
                     M::Hidden}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

// No time told: no record was announced, so the notice is announced at once.
TEST(NoticeStateWithoutRecords, AnnouncesAtOnce) {
    // setSinceRecord is never called here, and the expected step has no wait.
    NoticeState state;
    EXPECT_EQ(describe(state.inform("i")), "show:i goes+8000 say:i");
}

}  // namespace
