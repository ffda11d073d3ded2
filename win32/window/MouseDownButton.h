#pragma once

#include <windows.h>

#include <functional>

namespace tavimor {

// Makes a BUTTON act the moment any mouse button goes down over it: left, right or middle,
// with any modifier keys. A quick second press, which the button class reports as a
// double-click, is a press too. The button keeps no click action of its own: Space and Return
// on it do nothing here. An assistive tool's default action ("Press", BM_CLICK) reaches the
// button as a left press, so it acts as the mouse does.
//
// `onMouseDown` runs the press and tells whether it acted (the window asks the stopwatch's
// state, Form1State); a press that did not act leaves the button as it was: no pressed look,
// no capture of the mouse.
class MouseDownButton {
public:
    explicit MouseDownButton(std::function<bool()> onMouseDown);
    ~MouseDownButton();
    MouseDownButton(const MouseDownButton&) = delete;
    MouseDownButton& operator=(const MouseDownButton&) = delete;

    // Starts watching `button`'s mouse presses (subclasses it); once only.
    void attach(HWND button);

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    std::function<bool()> onMouseDown_;
    HWND hwnd_ = nullptr;
};

}  // namespace tavimor
