#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <functional>

#include "journal/CloseQuestion.h"

class QWidget;

namespace tavimor {

class LogMenu;

// Asks before the window closes while records are not on the disk (the rule and the texts are
// CloseQuestion's): a message box modal to the window alone, so the watch keeps running
// behind it, with "Save the log as…", "Close anyway" and "Cancel"; Escape is Cancel.
// "Save the log as…" opens the log's own Save dialog and closes the window once the log is
// saved; "Close anyway" closes it; "Cancel" leaves it open.
class CloseQuestionBox final : public QObject {
    Q_OBJECT
public:
    CloseQuestionBox(QWidget& window, LogMenu& logMenu);

    // What is not on the disk now; none until this is set.
    void setPending(std::function<CloseQuestion::Pending()> pending);

    // Whether a close of the window `how` may go on now. When it may not, the question is
    // shown (or brought to the front, if it is already open) and the close is to be refused.
    bool allowsClose(CloseQuestion::Closing how);

    // The question while it is open, else null.
    QMessageBox* box() const { return box_; }

private:
    void answered(CloseQuestion::Answer answer);

    QWidget& window_;
    LogMenu& logMenu_;
    std::function<CloseQuestion::Pending()> pending_;
    QPointer<QMessageBox> box_;
};

}  // namespace tavimor
