#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "window/ProblemBox.h"

namespace tavimor {

class Form1Window;
class Journal;

// The journal of the window's session. It starts the journal in the folder given (UTF-8;
// empty for the user's default folder, %LOCALAPPDATA%\Tavimor), or none when `on` is false,
// and hands it to the window. A journal that cannot be kept is reported once (see
// JournalProblem), on the window's thread: one line on standard error where it leads
// somewhere, and a modeless box owned by the window (ProblemBox); the stopwatch and its keys
// go on.
class SessionJournal {
public:
    SessionJournal(Form1Window& window, bool on, const std::string& folder);
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // The problem box while it is open, for the message loop's IsDialogMessage; else null.
    HWND problemBox() const { return box_.handle(); }

private:
    void showProblem();

    Form1Window& window_;
    std::mutex mutex_;
    std::string problem_;  // set by the journal, possibly on its own thread
    ProblemBox box_;
    std::unique_ptr<Journal> journal_;
};

}  // namespace tavimor
