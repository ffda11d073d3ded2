#include "app/SessionJournal.h"

#include "WideText.h"
#include "app/StandardStreams.h"
#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "journal/JournalProblem.h"
#include "time/LocalDateTime.h"
#include "window/Form1Window.h"

namespace tavimor {

SessionJournal::SessionJournal(Form1Window& window, bool on, const std::string& folder)
    : window_(window) {
    if (!on) return;
    const std::string path = folder.empty() ? JournalFileSystem::defaultFolder() : folder;
    // The report may come from the journal's own thread: the box is shown on the window's.
    journal_ = std::make_unique<Journal>(path, LocalDateTime::now(), [this](const std::string& m) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            problem_ = m;
        }
        PostMessageW(window_.handle(), Form1Window::kJournalProblemMessage, 0, 0);
    });
    window_.setJournal(journal_.get(), [this] { showProblem(); });
}

SessionJournal::~SessionJournal() {
    if (journal_) window_.setJournal(nullptr, nullptr);
}

void SessionJournal::showProblem() {
    std::string problem;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        problem.swap(problem_);
    }
    if (problem.empty()) return;
    (void)writeToStandardHandle(STD_ERROR_HANDLE, JournalProblem::line(problem) + "\n");
    // Modeless and owned by the window: the stopwatch's buttons and keys stay usable.
    const std::wstring text = toWide(JournalProblem::heading() + "\n\n" + problem);
    box_.show(window_.handle(), L"Tavimor", text);
}

}  // namespace tavimor
