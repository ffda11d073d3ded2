#include "core/Form1State.h"

#include "core/Form1.h"

namespace tavimor {

// The same rule for every way: the mouse can reach only a shown button of a shown window, and
// no other way reaches further.
bool Form1State::mayAct(Button button) const { return formShown_ && shown(button); }

void Form1State::setVisible(Button button, bool visible) {
    shown_[index(button)] = visible;
    window_.setVisible(button, visible);
}

void Form1State::setTimerEnabled(bool enabled) { window_.setTimerEnabled(enabled); }

void Form1State::setText(TextBox box, const SharedText& text) {
    // Form1 empties the log only when loading and clearing it.
    if (box == TextBox::Text1 && text.empty()) records_.clearLog();
    window_.setText(box, text);
}

void Form1State::recordMade(const Record& record) {
    records_.add(record);
    window_.recordMade(record);
}

void Form1State::showForm() {
    formShown_ = true;
    window_.showForm();
}

// Every way obeys the same rule; the way names the press at the one door all presses pass.
bool pressButton(Form1& form, const Form1State& state, Form1Controls::Button button,
                 PressedBy /*way*/) {
    if (!state.mayAct(button)) return false;
    form.press(button);
    return true;
}

}  // namespace tavimor
