#pragma once

namespace tavimor {

class SharedText;
struct Record;

// The controls of the stopwatch window, as its logic reaches them. The window implements
// this; tests implement it with a recorder. Every operation acts at once on its control.
class Form1Controls {
public:
    enum class TextBox { Text1, Text2 };  // the record log, the display line
    enum class Button { Start, Stopp, ZwischenZeit, cmdClear };

    virtual ~Form1Controls() = default;

    // The box's whole text, exactly as last set.
    virtual SharedText getText(TextBox box) const = 0;
    // Replaces the box's whole text.
    virtual void setText(TextBox box, const SharedText& text) = 0;
    // Shows or hides a button.
    virtual void setVisible(Button button, bool visible) = 0;
    // Gives a visible button of the shown window the keyboard focus.
    virtual void setFocus(Button button) = 0;
    // Starts or stops the 10 ms timer.
    virtual void setTimerEnabled(bool enabled) = 0;
    // Makes the window visible.
    virtual void showForm() = 0;

    // Told of each record as it is made, before the log's text gains its line: the records as
    // data for whoever keeps them (Form1State's Records, the journal). Does nothing to a
    // control; a control that keeps no records ignores it.
    virtual void recordMade(const Record& /*record*/) {}
};

}  // namespace tavimor
