#pragma once

#include <QObject>
#include <QString>

class QAction;
class QPoint;

namespace tavimor {

class LogBox;

// The record log's context menu: Copy and Select All as every text box has them, then
// "Save log as…" (also Ctrl+S in the log), "Copy as CSV" and "Open journal folder".
//
// The log is saved as plain text exactly as the log holds it (newest line first, CR LF line
// ends) or as CSV (see LogCsv), by the name's ending or else the chosen file type. Dialogs and
// message boxes open without blocking, so the stopwatch keeps running behind them.
class LogMenu final : public QObject {
    Q_OBJECT
public:
    explicit LogMenu(LogBox* log);

    // The folder "Open journal folder" opens; empty leaves the entry disabled.
    void setJournalFolder(const QString& folder);

    QAction* saveAction() const { return save_; }
    QAction* copyCsvAction() const { return copyCsv_; }
    QAction* openJournalFolderAction() const { return openJournalFolder_; }

    // Writes the log to `path` (replacing the file whole, or leaving it as it was), as CSV
    // when `csv`; a failure is told in a message box. Returns whether it was written.
    bool saveTo(const QString& path, bool csv);

private:
    void showMenu(const QPoint& position);
    void askWhereToSave();
    void copyAsCsv();
    void openFolder();
    void tell(const QString& text);

    LogBox* log_;
    QAction* save_;
    QAction* copyCsv_;
    QAction* openJournalFolder_;
    QString journalFolder_;
};

}  // namespace tavimor
