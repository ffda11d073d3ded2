#pragma once

#include <QAccessibleWidget>

namespace tavimor {

class DisplayLine;

// How assistive tools see the display line: a one-line text that can be read, selected and
// copied but not edited. (Qt's own line edit reports a read-only line as editable too.)
class AccessibleDisplayLine final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleDisplayLine(DisplayLine* line);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    // The line; its text() is the shown text even while QLineEdit's own lags behind.
    DisplayLine* line() const;
    // The shown text, brought up to date first (the ticks pause while the window is unseen).
    QString current() const;
};

}  // namespace tavimor
