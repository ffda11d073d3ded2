/*
 * Runs the offer of an earlier session's run from the look for it to its end. lookFor starts the
 * finder on an async thread, and settle takes its result on the owner's thread. recordMade, leave
 * and continueRun each set over_, after which no later result becomes an offer. continueRun locks
 * the earlier session, rereads its journal, counts the elapsed time and queues the continuation
 * note in JournalingControls before Form1 takes the records back. It marks the earlier journal
 * only once this journal has flushed with nothing pending.
 */
#include "journal/SessionContinuation.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/Form1.h"
#include "core/Record.h"
#include "journal/Journal.h"
#include "journal/JournalingControls.h"
#include "journal/RunNote.h"
#include "text/Catalogue.h"
#include "time/BootIdentity.h"
#include "time/SystemMonotonicClock.h"

namespace tavimor {

namespace {

// One function-local static clock, made on first use.
const MonotonicClock& systemMonotonic() {
    static const SystemMonotonicClock clock;
    return clock;
}

// Paths are held as UTF-8 in std::string; going through u8string makes filesystem take them as
// UTF-8 whatever the narrow encoding is.
std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string nameOf(const std::string& path) {
    const std::u8string name = pathOf(path).filename().u8string();
    return std::string(reinterpret_cast<const char*>(name.data()), name.size());
}

// Adds a line at the end of an earlier session's journal. Best effort: where it fails, the
// newer session's journal, which holds the run now, is still the one offered first.
void appendLine(const std::string& path, const std::string& line) {
    std::ofstream file(pathOf(path), std::ios::binary | std::ios::app);
    file << line;
}

}  // namespace

SessionContinuation::SessionContinuation() : SessionContinuation(Seams{}) {}

SessionContinuation::SessionContinuation(Seams seams) : seams_(std::move(seams)) {
    // Each seam left empty takes the real one, so a test may replace only some of them.
    if (!seams_.find) seams_.find = &RunOffer::find;
    if (seams_.monotonic == nullptr) seams_.monotonic = &systemMonotonic();
    if (!seams_.boot) seams_.boot = &bootIdentity;
    if (!seams_.wall) seams_.wall = &WallInstant::now;
}

SessionContinuation::~SessionContinuation() {
    // The lambda captures copies of the finder and strings, not this; waiting here still ends the
    // look before the members go.
    if (look_.valid()) look_.wait();
}

void SessionContinuation::lookFor(std::string folder, std::string ownJournal,
                                  std::function<void()> found) {
    // A second call, or one made after the offer went, does nothing.
    if (look_.valid() || over_) return;
    try {
        look_ =
            std::async(std::launch::async, [find = seams_.find, folder = std::move(folder),
                                            own = std::move(ownJournal), found = std::move(found)] {
                std::optional<RunOffer::Offer> offer;
                try {
                    offer = find(folder, own);
                } catch (const std::exception&) {
                    // A non-std exception would instead be stored in the future and thrown again
                    // from settle's get().
                    offer.reset();  // out of memory reading a file: nothing to offer
                }
                // `found` is told before the result is stored, so the owner's settle() may still
                // wait briefly for the return.
                if (found) found();
                return offer;
            });
    } catch (const std::system_error&) {
        over_ = true;  // no thread for the look: nothing is offered
    }
}

bool SessionContinuation::settle() {
    if (look_.valid()) {
        // get() leaves look_ invalid, so later calls only report offer_; a result that arrives
        // after over_ was set is dropped.
        std::optional<RunOffer::Offer> found = look_.get();
        if (!over_) offer_ = std::move(found);
    }
    return offer_.has_value();
}

bool SessionContinuation::continueNowOrOnceFound() {
    // With no look under way the result is already settled, so continuing can go ahead now.
    if (!look_.valid()) return true;
    continueOnceFound_ = true;
    return false;
}

bool SessionContinuation::recordMade(const Record& record) {
    // Only a new START of this session counts; the continued START made by ContinueRun leaves the
    // offer alone.
    if (record.kind != RecordKind::Start || record.continued) return false;
    over_ = true;
    // True only for the START that takes an offer still held.
    return std::exchange(offer_, std::nullopt).has_value();
}

void SessionContinuation::leave() {
    over_ = true;
    offer_.reset();
}

RunContinuation::Now SessionContinuation::now() const {
    return {seams_.monotonic->now(), seams_.boot(), seams_.wall()};
}

std::function<std::string(const Record&)> SessionContinuation::startNote() {
    // The boot identity is read once, when the note function is made. The wall time is read at
    // each START, and the monotonic time comes from the record's own reading.
    return [boot = bootIdentity()](const Record& start) {
        RunNote::Start note;
        note.wall = WallInstant::now();
        note.monotonic = start.reading.moment.monotonic;
        note.boot = boot;
        return RunNote::startLine(note);
    };
}

RunNote::Start SessionContinuation::noteFor(const JournalReader::OpenRun& run,
                                            const RunContinuation::Now& now,
                                            const RunContinuation::Elapsed& elapsed) {
    // Within the same boot, the earlier note is still right as it was written.
    if (!elapsed.fromWallClock && run.start) return *run.start;
    RunNote::Start note;
    // A run with no note gets its wall start as now less the elapsed time, in now's offset: 90 s
    // elapsed at 15:00:00 gives 14:58:30.
    note.wall =
        run.start
            ? run.start->wall
            : WallInstant::fromUtc(
                  now.wall.utcMicroseconds -
                      std::chrono::duration_cast<std::chrono::microseconds>(elapsed.value).count(),
                  now.wall.utcOffsetSeconds);
    // The monotonic start is known only if the run is shorter than the current monotonic reading.
    // Otherwise the boot stays empty, so a later session counts by the wall clock.
    if (now.monotonic >= elapsed.value) {
        note.monotonic = now.monotonic - elapsed.value;
        note.boot = now.boot;
    }
    return note;
}

SessionContinuation::Outcome SessionContinuation::continueRun(Form1& form,
                                                              JournalingControls& journaling) {
    // settle() waits for a look still under way.
    if (!settle()) return Outcome::NoRun;
    // The offer is taken and over_ set before any check, so a try that fails is not offered again.
    const RunOffer::Offer offer = std::move(*std::exchange(offer_, std::nullopt));
    over_ = true;

    SessionLock claim = SessionLock::take(SessionLock::pathFor(offer.journalPath));
    // A lock held elsewhere means another window has the run.
    if (!claim.held()) return Outcome::TakenElsewhere;
    // Under the lock, as it is now: another window may have continued it meanwhile.
    const std::optional<std::string> bytes =
        RunOffer::readCapped(offer.journalPath, JournalReader::kMaxBytes);
    if (!bytes) return Outcome::Changed;
    const JournalReader::Result read = JournalReader::read(*bytes);
    // A Continued verdict means another session continued it meanwhile; a different record count
    // means the journal is not what was offered.
    if (read.verdict == JournalReader::Verdict::Continued) return Outcome::TakenElsewhere;
    if (read.verdict != JournalReader::Verdict::RunOn ||
        read.run.records.size() != offer.run.records.size()) {
        return Outcome::Changed;
    }
    const RunContinuation::Now at = now();
    const std::optional<RunContinuation::Elapsed> elapsed =
        RunContinuation::elapsedAt(read.run, at);
    if (!elapsed) return Outcome::Changed;

    // Set before ContinueRun, so that JournalingControls::recordMade puts these lines after the
    // continued START.
    journaling.setContinuationNote(RunNote::startLine(noteFor(read.run, at, *elapsed)) +
                                   RunNote::continuedFromLine(offer.journalName));
    form.ContinueRun(read.run.records, elapsed->value);
    fromWallClock_ = elapsed->fromWallClock;

    Journal* journal = journaling.journal();
    if (journal != nullptr && journal->isOn()) {
        // Flushing and then checking pending() marks the earlier journal only once this journal
        // holds the records.
        journal->flush();
        if (!journal->pending()) {
            appendLine(offer.journalPath, RunNote::continuedInLine(nameOf(journal->filePath())));
            claim.releaseAndRemove();
            return Outcome::Continued;
        }
    }
    // Held until this object goes, so no other window continues the same run meanwhile.
    claim_ = std::move(claim);
    return Outcome::Continued;
}

std::string SessionContinuation::offerText() const {
    return offer_ ? offerText(offer_->run) : std::string();
}

std::string SessionContinuation::offerText(const JournalReader::OpenRun& run) {
    // Dated by the note's local start, or by the session's start for an old journal. The time is
    // the first record's time of day as written.
    const LocalDateTime day = run.start ? run.start->wall.local : run.sessionStart;
    const std::string time = run.records.empty() ? std::string() : run.records.front().timeOfDay;
    // %1 is the record count, which picks singular or plural; %2 and %3 are the date and the time.
    return i18np("A run of %2 %3 was still on, with %1 record.",
                 "A run of %2 %3 was still on, with %1 records.", run.records.size(),
                 {day.isoDate(), time});
}

std::string SessionContinuation::continueAction() { return i18n("Continue"); }

std::string SessionContinuation::leaveAction() { return i18n("Leave"); }

std::string SessionContinuation::outcomeText(Outcome outcome) const {
    switch (outcome) {
        case Outcome::Continued:
            // Only wall-clock counting is told, as it is exact to about a second.
            return fromWallClock_ ? i18n(
                                        "The run goes on, counted from its start on the wall "
                                        "clock (to about a second).")
                                  : std::string();
        case Outcome::NoRun:
            return i18n("There is no run to continue.");
        case Outcome::TakenElsewhere:
            return i18n("Another window has continued that run.");
        case Outcome::Changed:
            return i18n("That run can no longer be continued: its journal has changed.");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

}  // namespace tavimor
