/*
 * Turns a key going down in the window or one of its children into a button press, using the
 * verdict from the shared shortcut table.
 */
#include "window/WindowShortcuts.h"

#include "design/Form1Shortcuts.h"
#include "window/Form1Window.h"

namespace tavimor {

bool WindowShortcuts::handle(const MSG& message) {
    const HWND window = window_.handle();
    if (message.message != WM_KEYDOWN || window == nullptr) return false;
    if (message.hwnd != window && !IsChild(window, message.hwnd)) return false;
    bool modifiersHeld = false;
    // GetKeyState is negative while a key is held.
    for (const int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN}) {
        modifiersHeld = modifiersHeld || GetKeyState(modifier) < 0;
    }
    // Bit 30 of WM_KEYDOWN's lParam marks auto-repeat.
    const bool repeat = (message.lParam & (1 << 30)) != 0;  // the key was already down
    const KeyVerdict verdict =
        keyVerdict({static_cast<int>(message.wParam), modifiersHeld, repeat}, window_.state());
    if (verdict.outcome == KeyOutcome::Press) window_.press(verdict.button, PressedBy::Key);
    // Any verdict but Ignore keeps the message from dispatch.
    return verdict.outcome != KeyOutcome::Ignore;
}

}  // namespace tavimor
