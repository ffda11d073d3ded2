#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavimor {

class Form1Window;
class Journal;

// The journal of the window's session. It starts the journal in the folder given (UTF-8;
// empty for the user's default folder, %LOCALAPPDATA%\Tavimor), or none when `on` is false,
// and hands it to the window. When the journal stops keeping the records, and when it keeps
// them again, this says so (see JournalProblem) on the window's thread: one line on standard
// error where it leads somewhere, and in the window's notice, which takes no focus: the
// stopwatch and its keys go on. Once the journal is on, the window looks in its folder for a
// run an earlier session left on, to offer it.
class SessionJournal {
public:
    SessionJournal(Form1Window& window, bool on, const std::string& folder);
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

private:
    void tell(std::optional<std::string> problem);  // none: kept again
    void showReports();

    Form1Window& window_;
    std::mutex mutex_;
    // The journal's reports not yet shown, in order, possibly told on its own thread: a
    // problem's cause, or none for the records kept again.
    std::vector<std::optional<std::string>> reports_;
    std::unique_ptr<Journal> journal_;
};

}  // namespace tavimor
