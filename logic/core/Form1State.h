#pragma once

#include <array>
#include <cstddef>

#include "core/Form1Controls.h"
#include "core/Records.h"
#include "core/SharedText.h"

namespace tavimor {

class Form1;

// The ways a press reaches one of the window's buttons. A click of cmdClear, by the mouse or by
// Space on the focused button, is a Mouse press; on Windows an assistive tool's default action
// arrives as the button's own click and is one too.
enum class PressedBy {
    Mouse,          // a mouse button over the button
    Key,            // the button's letter key in the window (Form1Shortcuts)
    GlobalKey,      // a global key, whatever program has the focus
    AssistiveTool,  // a screen reader's or other tool's press action
    Command,        // a command from another process
};

// The window's controls as Form1 reaches them, with a mirror of what Form1 has set on them:
// which buttons are shown, whether the window is shown; and the session's records as Form1
// tells them (Records), which say whether a run is on. Every operation goes straight through
// to the window's controls.
//
// From that mirror it answers one question for the window: may this button act now? Form1
// keeps no run state and checks none: which of its handlers can run is governed by which
// buttons are shown, as a mouse press can reach only a shown button of a shown window. Every
// other way of pressing obeys the same rule, so a letter key, a global key, an assistive tool
// or a command never reaches a hidden button's handler. Before Form_Load shows the window no
// button acts; the buttons start as designed (all shown) and Timer1 still.
//
// The window's controls must outlive their use here.
class Form1State final : public Form1Controls {
public:
    explicit Form1State(Form1Controls& window) : window_(window) {}

    // Whether Form1 last showed the button (the design shows all four).
    bool shown(Button button) const { return shown_[index(button)]; }
    // Whether a run is on (the records say so).
    bool running() const { return records_.running(); }
    // The session's records, as Form1 made them.
    const Records& records() const { return records_; }
    // Whether a press of `button`, by any way, may run its handler now.
    bool mayAct(Button button) const;

    SharedText getText(TextBox box) const override { return window_.getText(box); }
    void setText(TextBox box, const SharedText& text) override;
    void setVisible(Button button, bool visible) override;
    void setFocus(Button button) override { window_.setFocus(button); }
    void setTimerEnabled(bool enabled) override;
    void showForm() override;
    void recordMade(const Record& record) override;

private:
    static std::size_t index(Button button) { return static_cast<std::size_t>(button); }

    Form1Controls& window_;
    std::array<bool, 4> shown_{true, true, true, true};  // by Button
    bool formShown_ = false;
    Records records_;
};

// A press of `button` by `way`: runs the button's handler on `form` (Form1::press) when `state`,
// the controls `form` writes to, lets it act; else does nothing. Returns whether it ran. Every
// press of every window comes here.
bool pressButton(Form1& form, const Form1State& state, Form1Controls::Button button, PressedBy way);

}  // namespace tavimor
