#include "window/LogBox.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

#include "WideText.h"
#include "design/NewRecord.h"

namespace tavimor {

void LogBox::create(HWND parent, int id) {
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
                                ES_READONLY | ES_AUTOVSCROLL,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    // No limit: records are put in with EM_REPLACESEL, which honours the EDIT's text limit.
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(hwnd_, &LogBox::subclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void LogBox::replaceText(const SharedText& text) {
    if (const std::optional<std::string_view> piece = text.linesInFrontOf(text_)) {
        // The new text is the old one with lines in front: put in just those.
        SendMessageW(hwnd_, EM_SETSEL, 0, 0);
        SendMessageW(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(toWide(*piece).c_str()));
    } else {
        SetWindowTextW(hwnd_, toWide(text.str()).c_str());
    }
    text_ = text;
    // The top shown, the insertion point on the newest record (after a stop's empty line).
    SendMessageW(hwnd_, EM_SETSEL, 0, 0);
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
    const auto newest = static_cast<WPARAM>(NewRecord::newestLineStart(text_));
    if (newest != 0) SendMessageW(hwnd_, EM_SETSEL, newest, static_cast<LPARAM>(newest));
}

void LogBox::setMenuHandlers(std::function<void(POINT)> showMenu, std::function<void()> save) {
    showMenu_ = std::move(showMenu);
    save_ = std::move(save);
}

LRESULT CALLBACK LogBox::subclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self) {
    return reinterpret_cast<LogBox*>(self)->handleMessage(message, wParam, lParam);
}

LRESULT LogBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool ctrlOnly = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
    switch (message) {
        case WM_GETDLGCODE:
            // Tab and Return move on through the window instead of going into the (read-only)
            // text.
            return DefSubclassProc(hwnd_, message, wParam, lParam) &
                   ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        case WM_CONTEXTMENU: {
            if (!showMenu_) break;
            POINT place{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (lParam == -1) {  // from the keyboard: at the box's top left corner
                place = POINT{0, 0};
                ClientToScreen(hwnd_, &place);
            }
            showMenu_(place);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == 'S' && ctrlOnly && save_) {
                save_();
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == 0x13 && ctrlOnly) return 0;  // Ctrl+S's character: no beep
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd_, message, wParam, lParam);
}

}  // namespace tavimor
