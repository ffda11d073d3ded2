/*
 * Exposes the display line to assistive tools as read-only, selectable text by serving both the
 * widget interface and the text interface itself. Reads go through current(), which first freshens
 * the line so that paused ticks do not show a stale time; cursor and selection moves first call
 * catchUp on the line. Only selection index 0 exists, and other indexes are ignored or report
 * nothing. Character boxes are measured from the font.
 */
#include "accessibility/AccessibleDisplayLine.h"

#include <QFontMetrics>

#include "display/DisplayLine.h"

namespace tavimor {

AccessibleDisplayLine::AccessibleDisplayLine(DisplayLine* line)
    : QAccessibleWidget(line, QAccessible::EditableText) {}

DisplayLine* AccessibleDisplayLine::line() const { return static_cast<DisplayLine*>(widget()); }

void* AccessibleDisplayLine::interface_cast(QAccessible::InterfaceType type) {
    // Without this, queries for the text interface would not reach the inherited
    // QAccessibleTextInterface.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleDisplayLine::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return current();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleDisplayLine::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Forces readOnly on and editable off, whatever the base state reports.
    state.readOnly = true;
    state.editable = false;
    state.selectableText = true;
    return state;
}

void AccessibleDisplayLine::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !line()->hasSelectedText()) return;
    *startOffset = line()->selectionStart();
    *endOffset = *startOffset + line()->selectionLength();
}

int AccessibleDisplayLine::selectionCount() const { return line()->hasSelectedText() ? 1 : 0; }

void AccessibleDisplayLine::addSelection(int startOffset, int endOffset) {
    // Adding a selection replaces the single one that exists.
    setSelection(0, startOffset, endOffset);
}

void AccessibleDisplayLine::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) line()->deselect();
}

void AccessibleDisplayLine::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    line()->catchUp();
    // Turns the end offset into the length QLineEdit expects; for example, 3 to 7 selects 4
    // characters.
    line()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleDisplayLine::cursorPosition() const { return line()->cursorPosition(); }

void AccessibleDisplayLine::setCursorPosition(int position) {
    line()->catchUp();
    line()->setCursorPosition(position);
}

QString AccessibleDisplayLine::text(int startOffset, int endOffset) const {
    // A reversed range gives an empty string, and mid clips a range that runs past the end.
    if (startOffset > endOffset) return QString();
    return current().mid(startOffset, endOffset - startOffset);
}

int AccessibleDisplayLine::characterCount() const { return static_cast<int>(current().size()); }

QString AccessibleDisplayLine::current() const {
    line()->freshen();
    return line()->text();
}

QRect AccessibleDisplayLine::characterRect(int offset) const {
    // Measured on text() without freshening, so that the boxes follow the text as it is drawn.
    const QString shown = line()->text();
    if (offset < 0 || offset >= shown.size()) return QRect();
    // The line shows its text from the start, after the frame and Qt's 2-pixel text margin.
    const QFontMetrics metrics(line()->font());
    const QRect contents = line()->contentsRect();
    // For example, at offset 3 the left edge is the contents' left plus 2 plus the width of the
    // first three characters; the box is one character wide and as tall as the contents.
    const int left = contents.left() + 2 + metrics.horizontalAdvance(shown.left(offset));
    const QRect local(left, contents.top(), metrics.horizontalAdvance(shown.at(offset)),
                      contents.height());
    return QRect(line()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleDisplayLine::offsetAtPoint(const QPoint& point) const {
    line()->catchUp();
    return line()->cursorPositionAt(line()->mapFromGlobal(point));
}

// Putting the cursor at the start scrolls that spot into view; the end index is not used.
void AccessibleDisplayLine::scrollToSubstring(int startIndex, int /*endIndex*/) {
    line()->catchUp();
    line()->setCursorPosition(startIndex);
}

QString AccessibleDisplayLine::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return QString();
}

}  // namespace tavimor
