#include "LogBox.h"

#include <commctrl.h>

#include "WideText.h"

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
    // A piece ending in CR in front of a text starting with LF makes one line end across the
    // two, which the piece alone cannot put in: such a text goes in whole.
    const std::string_view piece = text.frontPiece();
    const bool splitsLineEnd = !piece.empty() && piece.back() == '\r' && !text_.empty() &&
                               text_.frontPiece().front() == '\n';
    if (!text.empty() && text.rest().isSameStorage(text_) && !splitsLineEnd) {
        SendMessageW(hwnd_, EM_SETSEL, 0, 0);
        SendMessageW(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(toWide(piece).c_str()));
    } else {
        SetWindowTextW(hwnd_, toWide(text.str()).c_str());
    }
    text_ = text;
    SendMessageW(hwnd_, EM_SETSEL, 0, 0);
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

LRESULT CALLBACK LogBox::subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR) {
    if (message == WM_GETDLGCODE) {
        // Tab and Return move on through the window instead of going into the (read-only) text.
        return DefSubclassProc(hwnd, message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}
