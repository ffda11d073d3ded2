/*
 * Sits between the stopwatch form and the window: JournalingControls is handed the session itself
 * as its Form1Controls, every control call goes on to the window, and each record made may
 * withdraw the run offer. Reports from the journal's thread and from the look for a run are posted
 * to the mailbox and run only when the window calls deliver(). open() then starts the journal,
 * loads the form and carries out the start command, in that order.
 */
#include "session/WindowSession.h"

#include <utility>

#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "journal/JournalFolder.h"
#include "journal/JournalProblem.h"
#include "journal/SessionEnd.h"
#include "time/LocalDateTime.h"

namespace tavimor {

WindowSession::WindowSession(Form1Controls& window, Clock& clock, Host host)
    : window_(window),
      host_(std::move(host)),
      journaling_(*this),
      state_(journaling_),
      form_(state_, clock) {
    // The records and the start note are set here because journaling_ is constructed before
    // state_, so its constructor cannot take them.
    journaling_.setRecords(state_.records());
    journaling_.setStartNote(SessionContinuation::startNote());
}

// The journal is detached because journal_, declared after journaling_, is destroyed before it.
WindowSession::~WindowSession() {
    // What the journal's thread and the look still tell goes nowhere now.
    mailbox_.setWake({});
    journaling_.setJournal(nullptr);
}

void WindowSession::open(const CommandLine::Outcome& commandLine) {
    startJournal(commandLine.journalOn, commandLine.journalFolder);
    load();
    if (commandLine.command == RemoteCommand::Start) {
        press(Form1Controls::Button::Start, PressedBy::Command);
    } else if (commandLine.command == RemoteCommand::Continue) {
        continueRunWhenFound();
    }
}

void WindowSession::startJournal(bool on, const std::string& folder) {
    if (!on || journal_) return;
    const std::string path = folder.empty() ? JournalFileSystem::defaultFolder() : folder;
    // The reports may come from the journal's own thread: they are told on the window's.
    journal_ = std::make_unique<Journal>(path, LocalDateTime::now(), [this](const std::string& c) {
        // The cause is copied into the posted work, because that work runs later and from another
        // thread.
        mailbox_.post([this, c] { tellProblem(c); });
    });
    journal_->setRecoveryReport([this] { mailbox_.post([this] { tellKeptAgain(); }); });
    journaling_.setJournal(journal_.get());
    if (host_.journalFolder) host_.journalFolder(JournalFolder::openableFolder(journal_.get()));
    // Only a session that keeps a journal offers a run of an earlier one to continue.
    if (journal_->isOn()) lookForRun(journal_->folder(), journal_->filePath());
}

bool WindowSession::press(Form1Controls::Button which, PressedBy way) {
    return pressButton(form_, state_, which, way);
}

CloseQuestion::Pending WindowSession::pending() const {
    return CloseQuestion::pendingOf(journal_.get());
}

void WindowSession::flushJournal() {
    if (journal_) journal_->flush();
}

void WindowSession::endSession() { SessionEnd::finish(journaling_, form_); }

void WindowSession::recordMade(const Record& record) {
    // The offer goes only when the continuation reports that this record settles it. The window
    // sees every record either way.
    if (continuation_.recordMade(record)) withdrawOffer();
    window_.recordMade(record);
}

void WindowSession::lookForRun(const std::string& folder, const std::string& ownJournal) {
    if (looking_) return;
    looking_ = true;
    // Told on the look's thread; the offer is shown on the window's.
    continuation_.lookFor(folder, ownJournal, [this] { mailbox_.post([this] { runFound(); }); });
}

void WindowSession::runFound() {
    // A second delivery of the end of the look is ignored.
    if (lookEnded_) return;
    lookEnded_ = true;
    // A window opened to continue the run continues it without offering it first.
    if (continuation_.takeContinueOnceFound()) {
        continueRun();
    } else if (continuation_.settle()) {
        host_.notice.runOffered(continuation_.offerText());
    }
    // The host hears of the end in every case, with whether an offer stands.
    if (host_.lookEnded) host_.lookEnded(offered());
}

bool WindowSession::continueRun() {
    const SessionContinuation::Outcome outcome = continuation_.continueRun(form_, journaling_);
    // The offer is withdrawn whatever the outcome. The outcome's text is shown only where it has
    // one.
    withdrawOffer();
    tellOutcome(outcome);
    return outcome == SessionContinuation::Outcome::Continued;
}

void WindowSession::continueRunWhenFound() {
    // Continues at once where the continuation says so; otherwise runFound() does it when the look
    // ends.
    if (continuation_.continueNowOrOnceFound()) continueRun();
}

void WindowSession::leaveRun() {
    continuation_.leave();
    withdrawOffer();
}

void WindowSession::withdrawOffer() { host_.notice.runWithdrawn(); }

void WindowSession::tellOutcome(SessionContinuation::Outcome outcome) {
    const std::string text = continuation_.outcomeText(outcome);
    if (!text.empty()) host_.notice.inform(text);
}

void WindowSession::tellProblem(const std::string& cause) {
    if (reportLine_) reportLine_(JournalProblem::line(cause));
    host_.notice.journalStopped(cause);
}

void WindowSession::tellKeptAgain() {
    if (reportLine_) reportLine_(JournalProblem::keptAgainLine());
    host_.notice.journalKeptAgain();
}

}  // namespace tavimor
