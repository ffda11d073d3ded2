#pragma once

#include <windows.h>

namespace tavimor {

class Form1Window;

// The keyboard way to the stopwatch's four buttons, from the shared shortcut table
// (Form1Shortcuts): a letter key going down anywhere in the window, without modifiers, does
// what a mouse press does to the shown button of that key; its auto-repeat is taken and does
// nothing; with no such button shown, the key goes on to the focused control as before. The
// message loop hands it every message before a control or the dialog keys see it. The
// buttons' tooltips from the same table are the window's (Form1Window).
class WindowShortcuts {
public:
    explicit WindowShortcuts(Form1Window& window) : window_(window) {}

    // True when `message` was a shortcut key going down in the window, pressed or taken; false
    // for any other message, which goes on to be dispatched.
    bool handle(const MSG& message);

private:
    Form1Window& window_;
};

}  // namespace tavimor
