#include "LogBox.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The box shows line ends as block breaks; a CR would otherwise make a break of its own.
QString shownForm(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

LogBox::LogBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void LogBox::replaceText(const SharedText& text) {
    // A piece ending in CR in front of a text starting with LF makes one line end across the
    // two, which the piece alone cannot show: such a text is shown whole.
    const std::string_view piece = text.frontPiece();
    const bool splitsLineEnd = !piece.empty() && piece.back() == '\r' && !text_.empty() &&
                               text_.frontPiece().front() == '\n';
    if (!text.empty() && text.rest().isSameStorage(text_) && !splitsLineEnd) {
        // The new text is the old one with a piece in front: insert just that piece.
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(shownForm(text.frontPiece()));
    } else {
        setPlainText(shownForm(text.str()));
    }
    text_ = text;

    QTextCursor start(document());
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}
