/*
 * Ties a Journal to the window for this object's lifetime. When journaling is on, it creates the
 * journal in the given folder or the default one, hands it to the window and enables the log
 * menu's folder entry; the destructor undoes both steps. Problems the journal reports go to stderr
 * and are then queued onto this object's thread to be shown in a non-modal warning box.
 */
#include "SessionJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <string>

#include "Form1Window.h"
#include "LogMenu.h"
#include "Translated.h"
#include "core/LocalDateTime.h"
#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"

namespace tavimor {

SessionJournal::SessionJournal(Form1Window& window, bool on, const QString& folder)
    : window_(window) {
    if (!on) return;
    // Converts the folder to the local 8-bit file name encoding, because the journal takes its
    // path as a std::string.
    const std::string path = folder.isEmpty() ? JournalFileSystem::defaultFolder()
                                              : QFile::encodeName(folder).toStdString();
    // The report may come from the journal's own thread: the box is shown on this one.
    journal_ = std::make_unique<Journal>(path, LocalDateTime::now(), [this](const std::string& m) {
        std::fprintf(stderr, "tavimor: %s\n", m.c_str());
        const QString message = QString::fromStdString(m);
        QMetaObject::invokeMethod(
            this, [this, message] { showProblem(message); }, Qt::QueuedConnection);
    });
    window_.setJournal(journal_.get());
    // Only a journal that is on gives its folder to the menu; otherwise the entry stays disabled.
    if (journal_->isOn()) {
        const QString shown = QFile::decodeName(journal_->folder().c_str());
        // Made absolute, so the entry opens the same place even if the journal's folder is
        // relative.
        window_.logMenu()->setJournalFolder(QFileInfo(shown).absoluteFilePath());
    }
}

SessionJournal::~SessionJournal() {
    if (!journal_) return;
    // Cleared in the destructor body, before journal_ is destroyed, so the window is never left
    // pointing at a freed journal.
    window_.setJournal(nullptr);
    window_.logMenu()->setJournalFolder(QString());
}

void SessionJournal::showProblem(const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tavimor"),
                                translated("The records are not being kept on disk."),
                                QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("journalProblem"));
    box->setInformativeText(message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace tavimor
