/*
 * Connects the journal to the window. The journal's callbacks queue each stop, or each return to
 * keeping records, under a mutex and post kJournalProblemMessage to the window. The window then
 * calls showReports on its own thread, which drains the queue into report lines and the notice.
 * The destructor detaches the journal from the window before the unique_ptr destroys it.
 */
#include "app/SessionJournal.h"

#include "WideText.h"
#include "app/StandardStreams.h"
#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "journal/JournalProblem.h"
#include "time/LocalDateTime.h"
#include "window/Form1Window.h"
#include "window/JournalNotice.h"

namespace tavimor {

SessionJournal::SessionJournal(Form1Window& window, bool on, const std::string& folder)
    : window_(window) {
    if (!on) return;
    // An empty folder falls back to JournalFileSystem's default folder.
    const std::string path = folder.empty() ? JournalFileSystem::defaultFolder() : folder;
    // The reports may come from the journal's own thread: they are shown on the window's.
    journal_ = std::make_unique<Journal>(path, LocalDateTime::now(),
                                         [this](const std::string& cause) { tell(cause); });
    // std::nullopt in the queue stands for the records being kept again.
    journal_->setRecoveryReport([this] { tell(std::nullopt); });
    window_.setJournal(journal_.get(), [this] { showReports(); });
    // Only a session that keeps a journal offers a run of an earlier one to continue.
    if (journal_->isOn()) window_.lookForRun(journal_->folder(), journal_->filePath());
}

SessionJournal::~SessionJournal() {
    // Only a journal that was made was given to the window; with `on` false there is nothing to
    // detach.
    if (journal_) window_.setJournal(nullptr, nullptr);
}

void SessionJournal::tell(std::optional<std::string> problem) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The lock is needed because tell may run on the journal's thread while showReports swaps
        // the queue on the window's thread.
        reports_.push_back(std::move(problem));
    }
    // Posted after unlocking. Several posts may arrive for one swap, and the later ones find the
    // queue empty and show nothing.
    PostMessageW(window_.handle(), Form1Window::kJournalProblemMessage, 0, 0);
}

void SessionJournal::showReports() {
    std::vector<std::optional<std::string>> reports;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the queue out lets the reports be shown without holding the lock, in the order
        // they were told.
        reports.swap(reports_);
    }
    for (const std::optional<std::string>& problem : reports) {
        if (problem) {
            reportLine(JournalProblem::line(*problem));
            window_.journalNotice().stopped(*problem);
        } else {
            reportLine(JournalProblem::keptAgainLine());
            window_.journalNotice().keptAgain();
        }
    }
}

}  // namespace tavimor
