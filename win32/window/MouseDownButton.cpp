#include "window/MouseDownButton.h"

#include <commctrl.h>

#include <utility>

namespace tavimor {

namespace {
constexpr UINT_PTR kSubclassId = 1;
}

MouseDownButton::MouseDownButton(std::function<bool()> onMouseDown)
    : onMouseDown_(std::move(onMouseDown)) {}

MouseDownButton::~MouseDownButton() {
    if (hwnd_ != nullptr) RemoveWindowSubclass(hwnd_, &MouseDownButton::subclassProc, kSubclassId);
}

void MouseDownButton::attach(HWND button) {
    hwnd_ = button;
    SetWindowSubclass(button, &MouseDownButton::subclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK MouseDownButton::subclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            // A press the window refuses (on a hidden button: an assistive tool's default action,
            // BM_CLICK, reaches one too) does nothing at all.
            if (!reinterpret_cast<MouseDownButton*>(self)->onMouseDown_()) return 0;
            // The press may have hidden this button; only a button still on screen shows it
            // pressed (the button class captures the mouse for a left press).
            if (!IsWindowVisible(hwnd)) return 0;
            if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace tavimor
