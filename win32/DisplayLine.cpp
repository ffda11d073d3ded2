/*
 * Wraps a read-only single-line EDIT so the display text can be replaced often without flicker.
 * replaceText stores the text and a wide copy of it. When quiet_ is set it only invalidates and
 * never hands the text to the EDIT, so handleMessage answers WM_GETTEXT and WM_GETTEXTLENGTH from
 * the wide copy and draws it with paintText. Otherwise the EDIT holds the text and draws it
 * itself. In both cases WM_PAINT draws the whole client area through an off-screen bitmap filled
 * with the parent's WM_CTLCOLORSTATIC brush, and WM_ERASEBKGND is swallowed.
 */
#include "DisplayLine.h"

#include <commctrl.h>

#include <algorithm>

#include "WideText.h"

namespace tavimor {

void DisplayLine::create(HWND parent, int id) {
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0, 0,
                            0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    // Subclass id 1 carries `this` as reference data, which subclassProc casts back to the object.
    // The object must therefore stay at this address while the window lives, which is why copying
    // is deleted.
    SetWindowSubclass(hwnd_, &DisplayLine::subclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void DisplayLine::replaceText(const SharedText& text) {
    text_ = text;
    wide_ = toWide(text_.str());
    // Here the EDIT's own text is left as it was. editHolds_ being false tells handleMessage to
    // serve the text from wide_, and the invalidation without erase repaints it.
    if (quiet_) {
        editHolds_ = false;
        InvalidateRect(hwnd_, nullptr, FALSE);
        return;
    }
    editHolds_ = true;
    SetWindowTextW(hwnd_, wide_.c_str());
    // Collapses the selection to the very start, dropping any selection the user made in the old
    // text.
    SendMessageW(hwnd_, EM_SETSEL, 0, 0);
}

// The text as the EDIT draws it: from the left of its formatting rectangle, in its font and
// the colours its parent gives it.
void DisplayLine::paintText(HDC dc, const RECT& client) const {
    // EM_GETRECT gives the EDIT's formatting rectangle, so the text starts where the EDIT's own
    // drawing would put it. The clip keeps a long text inside that rectangle.
    RECT format = client;
    SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    // Transparent, so the brush already filled into the bitmap stays behind the glyphs.
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, format.left, format.top, ETO_CLIPPED, &format, wide_.c_str(),
                static_cast<UINT>(wide_.size()), nullptr);
    SelectObject(dc, oldFont);
}

LRESULT CALLBACK DisplayLine::subclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<DisplayLine*>(self)->handleMessage(message, wParam, lParam);
}

LRESULT DisplayLine::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETTEXTLENGTH:
            // While the EDIT holds the text, its own answer is right. Only in quiet mode does the
            // length come from wide_.
            if (editHolds_) break;
            return static_cast<LRESULT>(wide_.size());
        case WM_GETTEXT: {
            if (editHolds_) break;
            if (wParam == 0) return 0;
            // wParam is the buffer size in characters including the terminator, so at most wParam
            // - 1 characters fit. For example, a 12-character text in a buffer of 8 copies 7
            // characters and returns 7.
            const std::size_t count = std::min<std::size_t>(wide_.size(), wParam - 1);
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            std::copy_n(wide_.c_str(), count, buffer);
            buffer[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        case WM_ERASEBKGND:
            return 1;  // the paint below covers every pixel
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            RECT client;
            GetClientRect(hwnd_, &client);
            HDC buffer = CreateCompatibleDC(dc);
            // The bitmap spans the client area from (0,0), so the BitBlt below replaces every
            // pixel. That is why background erasing can be skipped.
            HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
            HGDIOBJ old = SelectObject(buffer, bitmap);
            // The EDIT's own background and text, drawn into the bitmap, then shown at once.
            HBRUSH back = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd_), WM_CTLCOLORSTATIC,
                                                                reinterpret_cast<WPARAM>(buffer),
                                                                reinterpret_cast<LPARAM>(hwnd_)));
            if (back != nullptr) FillRect(buffer, &client, back);
            if (editHolds_) {
                // WM_PRINTCLIENT to the default procedure makes the EDIT draw its own text and
                // selection into the memory DC instead of the screen.
                DefSubclassProc(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer),
                                PRF_CLIENT);
            } else {
                paintText(buffer, client);
            }
            BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
            // The old bitmap goes back in before the bitmap is deleted, since a bitmap still
            // selected into a DC cannot be deleted.
            SelectObject(buffer, old);
            DeleteObject(bitmap);
            DeleteDC(buffer);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        default:
            break;
    }
    return DefSubclassProc(hwnd_, message, wParam, lParam);
}

}  // namespace tavimor
