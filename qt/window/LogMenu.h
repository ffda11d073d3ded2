#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "design/LogMenuItems.h"
#include "export/LogExport.h"

class QAction;
class QPoint;

namespace tavimor {

class LogBox;
class Records;

// The record log's context menu, built from LogMenuItems each time it opens: Copy and Select
// All from Qt's own menu of the text box, then "Save log as…" (also Ctrl+S in the log), "Copy
// as CSV", "Open journal folder", the items of a run to continue while one is offered, and the
// settings' items given with setSettingsItems().
//
// What is saved, how it is named and how it is written are LogExport's; this keeps the Qt
// side: the menu, the dialog, the clipboard. Dialogs and message boxes open without blocking,
// so the stopwatch keeps running behind them.
class LogMenu final : public QObject {
    Q_OBJECT
public:
    // `records` are the ones the log shows (Records::inLog) and what is saved and copied.
    LogMenu(LogBox* log, const Records& records);

    // The folder (as the journal names it) "Open journal folder" opens; empty leaves the
    // entry disabled.
    void setJournalFolder(const std::string& folder);

    // The settings' items ("Always on top", "Keys in any window"), shown after the menu's
    // own; each is enabled where the desktop can carry it out.
    void setSettingsItems(QAction* onTop, bool onTopAvailable, QAction* globalKeys,
                          bool globalKeysAvailable);
    // The items of a run to continue ("Continue last run", "Leave last run"), shown while the
    // window has them visible: while a run is offered.
    void setRunItems(const QList<QAction*>& items) { runItems_ = items; }

    QAction* copyCsvAction() const { return copyCsv_; }
    QAction* openJournalFolderAction() const { return openJournalFolder_; }

    // Asks where to save the log (a dialog modal to the window alone) and saves it there;
    // `saved` runs once it is written, not when the dialog is cancelled or the save fails.
    void askWhereToSave(std::function<void()> saved = {});

    // Writes the log to `path` in the format given (LogExport::saveTo); a failure is told in a
    // message box. Returns whether it was written.
    bool saveTo(const QString& path, LogExport::Format format);

private:
    QAction* makeAction(LogMenuItems::Item item, const char* name);
    LogMenuItems::Facts facts() const;
    QAction* actionOf(LogMenuItems::Item item) const;
    // Enables each of the actions by the menu's rules.
    void applyStates();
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
    // The settings' items go before the window does (with the settings), while the journal
    // may still tell its folder gone.
    QPointer<QAction> onTop_;
    QPointer<QAction> globalKeys_;
    bool onTopAvailable_ = false;
    bool globalKeysAvailable_ = false;
    QList<QAction*> runItems_;
};

}  // namespace tavimor
