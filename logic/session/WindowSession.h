#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Form1.h"
#include "core/Form1Controls.h"
#include "core/Form1State.h"
#include "journal/CloseQuestion.h"
#include "journal/JournalingControls.h"
#include "journal/SessionContinuation.h"
#include "session/Mailbox.h"
#include "session/NoticeView.h"
#include "settings/CommandLine.h"

namespace tavimor {

class Clock;
class Journal;

// The window's session, the same under both windows: the stopwatch (Form1 with the controls'
// state and the journal that each record reaches), the session's journal, and the run of an
// earlier session it offers to continue. A window makes its controls, hands their events here
// and carries out what comes back: Form1's control operations (through its Form1Controls) and
// what the notice and the log menu are to show (through Host).
//
// Opening a session (open()) is the program's start once the window exists: the journal
// starts in the folder the command line names (none with --no-journal), Form_Load runs, then
// the command the program was started with, if any (--start presses Start, --continue
// continues the run offered, once the look for it ends).
//
// The journal's reports (it stopped keeping the records, it keeps them again) are told in one
// line on standard error and in the notice. A session that keeps a journal looks in its folder
// for a run an earlier session left on, on a thread of its own (SessionContinuation); the
// offer shows once the look ends, and goes when the user continues or leaves it, or starts a
// run of this session. Work from those threads reaches the window's thread through a Mailbox:
// the window wakes its thread its own way and calls deliver() there.
//
// Everything else runs on the window's thread. The window must outlive the session.
class WindowSession final : private Form1Controls {
public:
    // What the session tells the window beside Form1's control operations.
    struct Host {
        NoticeView& notice;
        // The journal's folder for the user to open; empty where none keeps records.
        std::function<void(const std::string& folder)> journalFolder;
        // The look for a run to continue ended; whether one is offered. May be empty.
        std::function<void(bool offered)> lookEnded;
    };

    WindowSession(Form1Controls& window, Clock& clock, Host host);
    ~WindowSession() override;

    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // How the window's thread is woken to deliver() what other threads handed it.
    void setWake(Mailbox::Wake wake) { mailbox_.setWake(std::move(wake)); }
    // On the window's thread, when woken.
    void deliver() { mailbox_.deliver(); }
    // Where the journal's reports go beside the notice: one line on standard error (where it
    // leads somewhere); none when unset.
    void setReportLine(std::function<void(std::string_view line)> report) {
        reportLine_ = std::move(report);
    }

    // The program's start, once the window exists: journal, load, the start's command.
    void open(const CommandLine::Outcome& commandLine);
    // Starts the session's journal in `folder` (empty: the user's default folder), or none
    // when `on` is false; once. A journal that keeps records looks for a run to continue.
    void startJournal(bool on, const std::string& folder);
    // Form_Load: empties the boxes, sets the buttons, shows the window.
    void load() { form_.Form_Load(); }

    // A press of a button by `way`; runs its handler when its button may act (pressButton).
    bool press(Form1Controls::Button which, PressedBy way);

    // The records that are not on the disk now, for the close question.
    CloseQuestion::Pending pending() const;
    // The session manager asks before the session may end: what is recorded goes to the disk.
    void flushJournal();
    // Finishes the journal for the end of the program (SessionEnd).
    void endSession();

    // The run an earlier session left on.
    bool offered() const { return continuation_.offer() != nullptr; }
    // Continues the offered run, waiting for the look if under way, and tells in the notice
    // what came of it; returns whether it continued one.
    bool continueRun();
    // Continues the run once the look ends (a window opened by --continue); where nothing is
    // found, the notice says so.
    void continueRunWhenFound();
    // Leaves the offered run for this session.
    void leaveRun();

    Form1& form() { return form_; }
    const Form1& form() const { return form_; }
    // What Form1 has set on the controls, and which buttons may act.
    const Form1State& state() const { return state_; }
    Journal* journal() const { return journal_.get(); }
    SessionContinuation& continuation() { return continuation_; }

private:
    // Form1Controls, between the journal and the window: a record of this session takes an
    // offer away; everything goes on to the window.
    SharedText getText(TextBox box) const override { return window_.getText(box); }
    void setText(TextBox box, const SharedText& text) override { window_.setText(box, text); }
    void setVisible(Button button, bool visible) override { window_.setVisible(button, visible); }
    void setFocus(Button button) override { window_.setFocus(button); }
    void setTimerEnabled(bool enabled) override { window_.setTimerEnabled(enabled); }
    void showForm() override { window_.showForm(); }
    void recordMade(const Record& record) override;

    void lookForRun(const std::string& folder, const std::string& ownJournal);
    void runFound();
    void withdrawOffer();
    void tellOutcome(SessionContinuation::Outcome outcome);
    void tellProblem(const std::string& cause);
    void tellKeptAgain();

    Form1Controls& window_;
    Host host_;
    std::function<void(std::string_view line)> reportLine_;
    Mailbox mailbox_;  // before what posts to it: it outlives them
    JournalingControls journaling_;
    Form1State state_;
    Form1 form_;
    SessionContinuation continuation_;
    std::unique_ptr<Journal> journal_;
    bool looking_ = false;
    bool lookEnded_ = false;
};

}  // namespace tavimor
