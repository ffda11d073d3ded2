#pragma once

class QAccessibleEvent;

namespace tavimor {

// Sits between the widgets and the platform's accessibility bridge and keeps what reaches
// assistive tools to what they should hear:
// - while the timer runs, the display line's text and caret changes are held back (dozens a
//   second would flood the bus; its text can still be read at any time, and the changes
//   made once the timer has stopped, the final value among them, pass);
// - the moves of the log's insertion point while a new text is put in are held back: the log
//   reports the one place it ends up;
// - a record put on top of the log reaches them as one insertion of just the record line,
//   at its place, without the empty line that ends a run or the line break.
// Everything else passes unchanged.
class AccessibleEventFilter final {
public:
    // Installs the filter for the program; a second call does nothing.
    static void install();

private:
    static void filter(QAccessibleEvent* event);
    static void forward(QAccessibleEvent* event);
};

}  // namespace tavimor
