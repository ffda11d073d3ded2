#include "DisplayLine.h"

#include <commctrl.h>

#include "WideText.h"

namespace tavimor {

void DisplayLine::create(HWND parent, int id) {
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0, 0,
                            0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(hwnd_, &DisplayLine::subclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void DisplayLine::replaceText(const SharedText& text) {
    text_ = text;
    SetWindowTextW(hwnd_, toWide(text_.str()).c_str());
    SendMessageW(hwnd_, EM_SETSEL, 0, 0);
}

LRESULT CALLBACK DisplayLine::subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint below covers every pixel
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            HDC buffer = CreateCompatibleDC(dc);
            HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
            HGDIOBJ old = SelectObject(buffer, bitmap);
            // The EDIT's own background and text, drawn into the bitmap, then shown at once.
            HBRUSH back = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd), WM_CTLCOLORSTATIC,
                                                                reinterpret_cast<WPARAM>(buffer),
                                                                reinterpret_cast<LPARAM>(hwnd)));
            if (back != nullptr) FillRect(buffer, &client, back);
            DefSubclassProc(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer), PRF_CLIENT);
            BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
            SelectObject(buffer, old);
            DeleteObject(bitmap);
            DeleteDC(buffer);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefSubclassProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace tavimor
