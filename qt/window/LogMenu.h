#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "export/LogExport.h"

class QAction;
class QPoint;

namespace tavimor {

class LogBox;
class Records;

// The record log's context menu: Copy and Select All as every text box has them, then
// "Save log as…" (also Ctrl+S in the log), "Copy as CSV" and "Open journal folder", the items
// of a run to continue while one is offered, then the items added with addItems() (the session's
// settings), after a separator of their own.
//
// What is saved and how it is named is LogExport's; this keeps the Qt side: the menu, the
// dialog, the clipboard, QSaveFile. Dialogs and message boxes open without blocking, so the
// stopwatch keeps running behind them.
class LogMenu final : public QObject {
    Q_OBJECT
public:
    // `records` are the ones the log shows (Records::inLog) and what is saved and copied.
    LogMenu(LogBox* log, const Records& records);

    // The folder (as the journal names it) "Open journal folder" opens; empty leaves the
    // entry disabled.
    void setJournalFolder(const std::string& folder);

    // Items shown after the menu's own, in this order.
    void addItems(const QList<QAction*>& items);
    // The items of a run to continue, shown after "Open journal folder" while visible.
    void setRunItems(const QList<QAction*>& items) { runItems_ = items; }

    QAction* copyCsvAction() const { return copyCsv_; }
    QAction* openJournalFolderAction() const { return openJournalFolder_; }

    // Asks where to save the log (a dialog modal to the window alone) and saves it there;
    // `saved` runs once it is written, not when the dialog is cancelled or the save fails.
    void askWhereToSave(std::function<void()> saved = {});

    // Writes the log to `path` (replacing the file whole, or leaving it as it was) in the
    // format given; a failure is told in a message box. Returns whether it was written.
    bool saveTo(const QString& path, LogExport::Format format);

private:
    void showMenu(const QPoint& position);
    void copyAsCsv();
    void openFolder();
    void tell(const std::string& text);

    LogBox* log_;
    const Records& records_;
    QAction* save_;
    QAction* copyCsv_;
    QAction* openJournalFolder_;
    QString journalFolder_;
    QList<QAction*> items_;
    QList<QAction*> runItems_;
};

}  // namespace tavimor
