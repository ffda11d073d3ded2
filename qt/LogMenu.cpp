/*
 * Builds the record log's context menu and three extra actions, all owned by this object, which is
 * itself a child of the log. Each right click creates a fresh standard text menu and appends the
 * shared actions to it. Saving goes through a file dialog that does not block: the chosen name and
 * filter decide between plain text and CSV, and saveTo then writes through QSaveFile. Each failure
 * is reported by tell in a warning box. The journal folder entry stays disabled until
 * setJournalFolder receives a non-empty folder.
 */
#include "LogMenu.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <string>

#include "LogBox.h"
#include "Translated.h"
#include "journal/LogCsv.h"

namespace tavimor {

namespace {

// askWhereToSave compares the dialog's selected filter against these by value, so the dialog must
// be given exactly these strings.
const QString kTextFilter = QStringLiteral("Text (*.txt)");
const QString kCsvFilter = QStringLiteral("CSV (*.csv)");

}  // namespace

LogMenu::LogMenu(LogBox* log)
    : QObject(log),
      log_(log),
      save_(new QAction(translated("Save log as\u2026"), this)),
      copyCsv_(new QAction(translated("Copy as CSV"), this)),
      openJournalFolder_(new QAction(translated("Open journal folder"), this)) {
    save_->setObjectName(QStringLiteral("saveLogAs"));
    copyCsv_->setObjectName(QStringLiteral("copyAsCsv"));
    openJournalFolder_->setObjectName(QStringLiteral("openJournalFolder"));
    save_->setShortcut(QKeySequence::Save);
    // The shortcut fires only while focus is in the log or its children, and only because the
    // action is also added to the log on the next line; otherwise it would live only in the popup
    // menu.
    save_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    log_->addAction(save_);
    // Stays disabled until setJournalFolder gets a non-empty folder.
    openJournalFolder_->setEnabled(false);

    connect(save_, &QAction::triggered, this, &LogMenu::askWhereToSave);
    connect(copyCsv_, &QAction::triggered, this, &LogMenu::copyAsCsv);
    connect(openJournalFolder_, &QAction::triggered, this, &LogMenu::openFolder);

    // Turns off Qt's built-in menu so that showMenu can extend the standard one.
    log_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(log_, &QWidget::customContextMenuRequested, this, &LogMenu::showMenu);
}

void LogMenu::setJournalFolder(const QString& folder) {
    journalFolder_ = folder;
    openJournalFolder_->setEnabled(!folder.isEmpty());
}

void LogMenu::showMenu(const QPoint& position) {
    // A new menu each time: WA_DeleteOnClose frees it after it closes, and the shared actions
    // survive because this object owns them.
    QMenu* menu = log_->createStandardContextMenu(position);
    menu->setObjectName(QStringLiteral("logMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addActions({save_, copyCsv_, openJournalFolder_});
    // The request position is in viewport coordinates, so it is mapped through the viewport and
    // not through the log itself.
    menu->popup(log_->viewport()->mapToGlobal(position));
}

void LogMenu::askWhereToSave() {
    auto* dialog = new QFileDialog(log_->window(), translated("Save log as"));
    dialog->setObjectName(QStringLiteral("saveLogDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters({kTextFilter, kCsvFilter});
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(QStringLiteral("tavimor-log.txt"));
    // Keeps the default suffix in step with the filter, so a bare name such as "run" becomes
    // "run.csv" under the CSV filter.
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(filter == kCsvFilter ? QStringLiteral("csv")
                                                      : QStringLiteral("txt"));
    });
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog](const QString& path) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        // The name's ending wins, and only an ending other than txt or csv defers to the filter.
        // For example, "run.csv" under the text filter saves CSV, "run.dat" under the CSV filter
        // saves CSV, and "run.txt" under the CSV filter saves text.
        const bool csv =
            suffix == QLatin1String("csv") ||
            (suffix != QLatin1String("txt") && dialog->selectedNameFilter() == kCsvFilter);
        saveTo(path, csv);
    });
    // Returns at once; the save happens later, in the fileSelected handler.
    dialog->open();
}

bool LogMenu::saveTo(const QString& path, bool csv) {
    const std::string text = csv ? LogCsv::fromLog(log_->text().str()) : log_->text().str();
    QSaveFile file(path);
    // Every step must succeed. A short write skips commit, so QSaveFile discards its temporary
    // file.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) ==
            static_cast<qint64>(text.size()) &&
        file.commit()) {
        return true;
    }
    // errorString reports whichever step failed.
    tell(translated("The log could not be saved to %1:\n%2")
             .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

void LogMenu::copyAsCsv() {
    // Converts the whole log, not the current selection.
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(LogCsv::fromLog(log_->text().str())));
}

void LogMenu::openFolder() {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(journalFolder_))) {
        tell(translated("The journal folder %1 could not be opened.")
                 .arg(QDir::toNativeSeparators(journalFolder_)));
    }
}

void LogMenu::tell(const QString& text) {
    // Parented to the log's window, opened without blocking, and deleted when it closes.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tavimor"), text,
                                QMessageBox::Ok, log_->window());
    box->setObjectName(QStringLiteral("logMenuMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace tavimor
