#include "app/SessionJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <string>

#include "app/StandardStreams.h"
#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "journal/JournalProblem.h"
#include "time/LocalDateTime.h"
#include "window/Form1Window.h"
#include "window/JournalNotice.h"

namespace tavimor {

SessionJournal::SessionJournal(Form1Window& window, bool on, const QString& folder)
    : window_(window) {
    if (!on) return;
    const std::string path = folder.isEmpty() ? JournalFileSystem::defaultFolder()
                                              : QFile::encodeName(folder).toStdString();
    // The report may come from the journal's own thread: it is told on this one.
    journal_ = std::make_unique<Journal>(path, LocalDateTime::now(), [this](const std::string& m) {
        QMetaObject::invokeMethod(
            this, [this, m] { tellProblem(m); }, Qt::QueuedConnection);
    });
    journal_->setRecoveryReport([this] {
        QMetaObject::invokeMethod(
            this, [this] { tellKeptAgain(); }, Qt::QueuedConnection);
    });
    window_.setJournal(journal_.get());
    // Only a session that keeps a journal offers a run of an earlier one to continue.
    if (journal_->isOn()) window_.lookForRun(journal_->folder(), journal_->filePath());
    // Whatever ends the event loop in order (the last window closed, SIGTERM, the session
    // manager's quit) finishes the journal, with the line of a run still on.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { window_.endSession(); });
#ifndef QT_NO_SESSIONMANAGER
    // The session manager asks before the session ends, which may yet be called off: what
    // is recorded is put on the disk, and nothing is ended.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { journal_->flush(); });
    }
#endif
}

SessionJournal::~SessionJournal() {
    if (journal_) window_.setJournal(nullptr);
}

void SessionJournal::tellProblem(const std::string& cause) {
    reportLine(JournalProblem::line(cause));
    window_.journalNotice()->stopped(QString::fromStdString(cause));
}

void SessionJournal::tellKeptAgain() {
    reportLine(JournalProblem::keptAgainLine());
    window_.journalNotice()->keptAgain();
}

}  // namespace tavimor
