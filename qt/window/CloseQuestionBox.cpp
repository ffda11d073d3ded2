/*
 * Shows the close question as a non-blocking QMessageBox owned by the window and acts on the
 * answer. allowsClose() asks CloseQuestion whether what is pending needs a question; if so, it
 * refuses the close and either refreshes the box already open or builds a new one. The box deletes
 * itself when closed, and the QPointer box_ turns null then. answered() saves through LogMenu and
 * then closes, closes at once, or does nothing.
 */
#include "window/CloseQuestionBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "window/LogMenu.h"

namespace tavimor {

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CloseQuestionBox::CloseQuestionBox(QWidget& window, LogMenu& logMenu)
    : QObject(&window), window_(window), logMenu_(logMenu) {}

void CloseQuestionBox::setPending(std::function<CloseQuestion::Pending()> pending) {
    pending_ = std::move(pending);
}

bool CloseQuestionBox::allowsClose(CloseQuestion::Closing how) {
    const std::optional<std::string> question =
        CloseQuestion::question(how, pending_ ? pending_() : CloseQuestion::Pending{});
    if (!question) return true;
    // A second close while the box is open updates its text, since what is pending may have
    // changed, and brings it forward instead of opening another box.
    if (box_ != nullptr) {
        box_->setText(fromUtf8(*question));
        box_->raise();
        box_->activateWindow();
        return false;
    }
    box_ = new QMessageBox(QMessageBox::Warning, fromUtf8(CloseQuestion::title()),
                           fromUtf8(*question), QMessageBox::NoButton, &window_);
    box_->setObjectName(QStringLiteral("closeQuestion"));
    // Its window keeps the design's left to right; the question reads as the language.
    box_->setLayoutDirection(QGuiApplication::layoutDirection());
    // The box is deleted when closed by any button; since box_ is a QPointer it then reads null,
    // and the next refused close builds a fresh box.
    box_->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* save = box_->addButton(fromUtf8(CloseQuestion::saveAs()), QMessageBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveLogAs"));
    QPushButton* close =
        box_->addButton(fromUtf8(CloseQuestion::closeAnyway()), QMessageBox::DestructiveRole);
    close->setObjectName(QStringLiteral("closeAnyway"));
    QPushButton* cancel =
        box_->addButton(fromUtf8(CloseQuestion::cancel()), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Enter chooses "Save the log as…" and Escape chooses "Cancel".
    box_->setDefaultButton(save);
    box_->setEscapeButton(cancel);
    connect(box_, &QMessageBox::buttonClicked, this, [this, save, close](QAbstractButton* which) {
        answered(which == save    ? CloseQuestion::Answer::SaveAs
                 : which == close ? CloseQuestion::Answer::CloseAnyway
                                  : CloseQuestion::Answer::Cancel);
    });
    // open() shows the box window-modal and returns at once, so this close is refused now and the
    // answer arrives later through buttonClicked.
    box_->open();
    return false;
}

void CloseQuestionBox::answered(CloseQuestion::Answer answer) {
    // The window's own close() is not the user's: it is not asked again.
    QPointer<QWidget> window(&window_);
    switch (answer) {
        case CloseQuestion::Answer::SaveAs:
            logMenu_.askWhereToSave([window] {
                if (window != nullptr) window->close();
            });
            break;
        case CloseQuestion::Answer::CloseAnyway:
            window_.close();
            break;
        case CloseQuestion::Answer::Cancel:
            break;
    }
}

}  // namespace tavimor
