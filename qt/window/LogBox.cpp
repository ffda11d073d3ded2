#include "window/LogBox.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "design/NewRecord.h"

namespace tavimor {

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
    QTextCursor insertionPoint = textCursor();
    insertionPoint.setKeepPositionOnInsert(true);
    setTextCursor(insertionPoint);
}

void LogBox::releaseLinesBelowView(int count) {
    // A line that has been shown or had the cursor in it keeps its shaped text, over a
    // kilobyte, for as long as it lives. Lines that leave the view drop it: a block's layout
    // takes its text from the block, and setting the layout's own text (empty, as it always
    // is) clears its lines and shaped data. The line is laid out again when it comes back into
    // view; the scroll range does not change, as it counts lines the block keeps.
    const qreal bottom = viewport()->height();
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    while (block.isValid() && top < bottom) {
        top += blockBoundingRect(block).height();
        block = block.next();
    }
    for (int i = 0; i < count && block.isValid(); ++i, block = block.next()) {
        block.layout()->setText(QString());
    }
}

void LogBox::replaceText(const SharedText& text) {
    replacing_ = true;
    const int caretBefore = textCursor().position();
    if (const std::optional<std::string_view> piece = text.linesInFrontOf(text_)) {
        // The new text is the old one with lines in front: insert just those.
        // In an edit block the cursor does not measure where it ends up; measuring would shape
        // the old first line and keep its glyph data, about a kilobyte, for good.
        const QString shownPiece = shownForm(*piece);
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.insertText(shownPiece);
        cursor.endEditBlock();
        releaseLinesBelowView(static_cast<int>(shownPiece.count(QLatin1Char('\n'))));
    } else {
        setPlainText(shownForm(text.str()));
    }
    text_ = text;

    // The insertion point goes to the newest record, the first line that is not empty (a
    // stop puts an empty line above its record), so that assistive tools read that line as
    // the current one; the view shows the top of the log. The point keeps its place when a
    // record is put in front of it: it moves once, if at all, and never to the old top line.
    QTextCursor insertionPoint(document());
    insertionPoint.setPosition(
        static_cast<int>(NewRecord::newestLineStart(text, NewRecord::CrLf::OneBreak)));
    insertionPoint.setKeepPositionOnInsert(true);
    setTextCursor(insertionPoint);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    replacing_ = false;
    if (insertionPoint.position() != caretBefore) {
        QAccessibleTextCursorEvent moved(this, insertionPoint.position());
        QAccessible::updateAccessibility(&moved);
    }
}

}  // namespace tavimor
