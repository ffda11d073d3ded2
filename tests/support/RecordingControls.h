/*
 * Stands in for the window's controls in tests. Each override first appends a line naming the
 * operation and its target to `calls`, then updates the matching public field, so a test can check
 * both the final state and the exact order in which the form acted. The fields start in the design
 * state: all four buttons visible, the timer off, no focus, and Text2 holding its design text.
 * `name` turns a box or button into the word used in those lines and in `focus`, and `visibleFlag`
 * picks the field that a `setVisible` writes.
 */
#pragma once

#include <string>
#include <vector>

#include "core/Form1Controls.h"
#include "core/SharedText.h"

namespace tavimor {

// Form1Controls without a window: keeps the texts, the button states, the focus and the
// timer, and writes down every operation in the order it came.
class RecordingControls final : public Form1Controls {
public:
    // Logs even though it is const, which is why `calls` is mutable. Any box other than Text1
    // reads text2.
    SharedText getText(TextBox box) const override {
        calls.push_back("getText " + name(box));
        return box == TextBox::Text1 ? text1 : text2;
    }
    void setText(TextBox box, const SharedText& text) override {
        calls.push_back("setText " + name(box));
        (box == TextBox::Text1 ? text1 : text2) = text;
    }
    void setVisible(Button button, bool visible) override {
        calls.push_back("setVisible " + name(button) + (visible ? " true" : " false"));
        visibleFlag(button) = visible;
    }
    void setFocus(Button button) override {
        calls.push_back("setFocus " + name(button));
        focus = name(button);
    }
    void setTimerEnabled(bool enabled) override {
        calls.push_back(std::string("setTimerEnabled ") + (enabled ? "true" : "false"));
        timerEnabled = enabled;
    }
    void showForm() override {
        calls.push_back("showForm");
        shown = true;
    }

    static std::string name(TextBox box) { return box == TextBox::Text1 ? "Text1" : "Text2"; }
    static std::string name(Button button) {
        switch (button) {
            case Button::Start:
                return "Start";
            case Button::Stopp:
                return "Stopp";
            case Button::ZwischenZeit:
                return "ZwischenZeit";
            case Button::cmdClear:
                return "cmdClear";
        }
        // Reached only for a value outside the four enumerators; such a button is logged and
        // focused as "?".
        return "?";
    }
    bool& visibleFlag(Button button) {
        switch (button) {
            case Button::Start:
                return startVisible;
            case Button::Stopp:
                return stoppVisible;
            case Button::ZwischenZeit:
                return zwischenZeitVisible;
            case Button::cmdClear:
                return cmdClearVisible;
        }
        // For a value outside the four enumerators, the write lands on startVisible.
        return startVisible;
    }

    // Design state of the window before the load handler runs.
    SharedText text1;
    SharedText text2 = "Text2";
    bool startVisible = true, stoppVisible = true, zwischenZeitVisible = true,
         cmdClearVisible = true;
    bool timerEnabled = false;
    bool shown = false;
    std::string focus;
    // Each entry is the operation followed by its target, for example "setVisible Stopp false" or
    // "setTimerEnabled true".
    mutable std::vector<std::string> calls;
};

}  // namespace tavimor
