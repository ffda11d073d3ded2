#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <utility>

#include "journal/RunContinuation.h"
#include "journal/RunOffer.h"
#include "journal/SessionLock.h"

namespace tavimor {

class Form1;
class JournalingControls;
class MonotonicClock;
struct Record;

// The run of an earlier session that this session offers to continue, from the look for it to
// its continuing or leaving; what both windows show of it (the notice's offer, the log menu's
// two entries) and what the commands do with it.
//
// The look (RunOffer::find) reads files, so it runs on a thread of its own, started once the
// window is up: it never holds up the first paint. `found` is told on that thread when it
// ends; the owner then calls settle() on its own thread. A command may call settle() at once,
// which waits for the look.
//
// The offer goes for the rest of the session when the user leaves it, when a run of this
// session starts (recordMade), or once it was tried. Leaving changes nothing on disk: the next
// session offers the run again while no newer session recorded anything.
//
// Continuing a run, on the owner's thread:
//   1. takes the earlier session's lock, so that of two windows only one continues it, and
//      reads its journal again under the lock: it must still end with the same run on;
//   2. counts the run's elapsed time now (RunContinuation) and has Form1::ContinueRun put the
//      run's records back, the journal keeping them after a new start note and the name of
//      the journal they came from (RunNote);
//   3. once this session's journal holds them on the disk, writes "# Continued in <name>" at
//      the end of the earlier journal and lets its lock go. Where this session's journal does
//      not keep them, the earlier journal stays as it is and its lock is held until this
//      session ends: the run is offered again later rather than lost.
class SessionContinuation {
public:
    using Finder = std::function<std::optional<RunOffer::Offer>(const std::string& folder,
                                                                const std::string& ownJournal)>;

    // What it works through: the real ones unless a test gives its own.
    struct Seams {
        Finder find;                                // RunOffer::find when none
        const MonotonicClock* monotonic = nullptr;  // the system's monotonic clock when none
        std::function<std::string()> boot;          // bootIdentity when none
        std::function<WallInstant()> wall;          // WallInstant::now when none
    };

    enum class Outcome {
        Continued,       // the run goes on here
        NoRun,           // nothing was offered (or the offer is gone)
        TakenElsewhere,  // another window holds the run or continued it meanwhile
        Changed,         // its journal no longer ends with that run on, or cannot be read
    };

    SessionContinuation();
    explicit SessionContinuation(Seams seams);
    // Waits for a look under way; lets go of a lock still held.
    ~SessionContinuation();

    SessionContinuation(const SessionContinuation&) = delete;
    SessionContinuation& operator=(const SessionContinuation&) = delete;

    // What the look runs; before lookFor() (a test holds the look up with it).
    void setFinder(Finder find) { seams_.find = std::move(find); }

    // Looks in `folder` for a run to offer, never `ownJournal`'s; once. `found` (may be empty)
    // is told on the look's thread when it ends.
    void lookFor(std::string folder, std::string ownJournal, std::function<void()> found);
    // Takes the look's result, waiting for it while under way; whether a run is offered now.
    bool settle();
    // The run offered now; none before settle(), and after the offer went.
    const RunOffer::Offer* offer() const { return offer_ ? &*offer_ : nullptr; }

    // For a window opened to continue the run (--continue): true where it is to continue now
    // (no look under way: continueRun() continues, or tells that there is none); false where
    // the look's end is to (takeContinueOnceFound()).
    bool continueNowOrOnceFound();
    // When the look ended: whether to continue the run now instead of offering it; once.
    bool takeContinueOnceFound() { return std::exchange(continueOnceFound_, false); }

    // A record of this session: its first new START takes the offer away (also one made
    // while the look is under way). Returns whether an offer shown until now went.
    bool recordMade(const Record& record);
    // The user leaves the offered run: it goes for this session.
    void leave();
    // Continues the offered run in `form`, whose controls are `journaling`; see above.
    Outcome continueRun(Form1& form, JournalingControls& journaling);
    // Whether the run continued was counted from the wall clock (see RunContinuation).
    bool fromWallClock() const { return fromWallClock_; }

    // The texts, in the user's language.
    // The notice's offer: the run's start date and time and its records.
    std::string offerText() const;
    static std::string offerText(const JournalReader::OpenRun& run);
    static std::string continueAction();  // the notice's button "Continue"
    static std::string leaveAction();     // the notice's button "Leave"
    // What the notice tells after continuing (empty where nothing needs telling), or after
    // a try that failed.
    std::string outcomeText(Outcome outcome) const;

    // The start note the journal keeps after each new run's START (JournalingControls), from
    // the system's clocks: what lets a later session continue the run.
    static std::function<std::string(const Record& start)> startNote();

    // The start note of a continued run: within the same boot its own start note as it was;
    // else the start on the wall clock with the monotonic clock and boot of now (no boot where
    // the run is older than this boot).
    static RunNote::Start noteFor(const JournalReader::OpenRun& run,
                                  const RunContinuation::Now& now,
                                  const RunContinuation::Elapsed& elapsed);

private:
    RunContinuation::Now now() const;

    Seams seams_;
    std::future<std::optional<RunOffer::Offer>> look_;
    std::optional<RunOffer::Offer> offer_;
    bool over_ = false;  // the offer went, or a run of this session began
    bool continueOnceFound_ = false;
    SessionLock claim_;  // the earlier session's lock, while its journal is not marked
    bool fromWallClock_ = false;
};

}  // namespace tavimor
