#include "display/DisplayLine.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace tavimor {

namespace {

// Whether the EDIT needs its text for `message`: all but the paints, what this class answers
// itself from the text last set, what the paints and the ticks ask of it, and its end.
bool needsText(UINT message) {
    switch (message) {
        case WM_PAINT:
        case WM_NCPAINT:
        case WM_ERASEBKGND:
        case WM_PRINT:
        case WM_PRINTCLIENT:
        case WM_SYNCPAINT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_GETFONT:
        case EM_GETRECT:
        case WM_DESTROY:
        case WM_NCDESTROY:
            return false;
        default:
            return true;
    }
}

}  // namespace

void DisplayLine::create(HWND parent, int id) {
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0, 0,
                            0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    // The EDIT's own procedure is replaced rather than subclassed through comctl32: its
    // subclass chain looks its data up with GetProp on every message, which under Wine is a
    // round trip to wineserver, several for each tick's paint. USERDATA is the application's.
    editProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC));
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DisplayLine::windowProc));
}

DisplayLine::~DisplayLine() { releaseBuffer(); }

void DisplayLine::releaseBuffer() {
    if (buffer_ == nullptr) return;
    SelectObject(buffer_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(buffer_);
    buffer_ = nullptr;
    bitmap_ = nullptr;
    bufferSize_ = SIZE{};
}

void DisplayLine::replaceText(const SharedText& text) {
    text_ = text;
    before_.swap(wide_);
    // The display's text is one piece, converted into a buffer reused from tick to tick.
    const std::string whole = text_.rest().empty() ? std::string() : text_.str();
    const std::string_view utf8 = whole.empty() ? text_.frontPiece() : std::string_view(whole);
    wide_.resize(utf8.size());  // UTF-16 is never longer than UTF-8
    const int length =
        utf8.empty() ? 0
                     : MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           wide_.data(), static_cast<int>(wide_.size()));
    wide_.resize(static_cast<std::size_t>(std::max(length, 0)));
    if (quiet_) {
        const bool painted = !editHolds_;
        editHolds_ = false;
        if (painted) {
            showChanges(before_);
        } else {
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
        return;
    }
    editHolds_ = true;
    SetWindowTextW(hwnd_, wide_.c_str());
    SendMessageW(hwnd_, EM_SETSEL, 0, 0);
}

// Puts the text last set into the EDIT, which holds an older one while the watch runs, and
// keeps its selection: the text's length does not change while it runs.
void DisplayLine::catchUp() {
    if (editHolds_) return;
    editHolds_ = true;  // first: the EDIT's own messages below come back through here
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    SetWindowTextW(hwnd_, wide_.c_str());
    SendMessageW(hwnd_, EM_SETSEL, start, end);
}

void DisplayLine::setColours(COLORREF text, COLORREF back, HBRUSH backBrush) {
    textColour_ = text;
    backColour_ = back;
    backBrush_ = backBrush;
}

// Shows the cells whose pixels differ from those of `before`, or invalidates all of the line
// where the cache does not cover both texts.
void DisplayLine::showChanges(const std::wstring& before) {
    if (!cache_.coversCached(wide_)) {
        // A character not seen yet: looked up once in the line's font.
        HDC dc = GetDC(hwnd_);
        HGDIOBJ oldFont =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
        const bool covered = cache_.covers(dc, wide_);
        SelectObject(dc, oldFont);
        ReleaseDC(hwnd_, dc);
        if (!covered) {
            InvalidateRect(hwnd_, nullptr, FALSE);
            return;
        }
    }
    if (!cache_.coversCached(before)) {
        InvalidateRect(hwnd_, nullptr, FALSE);
        return;
    }
    RECT format{};
    SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    std::array<POINT, 4> spans{};
    const int count =
        cache_.changedSpans(before, wide_, spans.data(), static_cast<int>(spans.size()));
    std::array<RECT, 4> cells{};
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        const POINT span = spans[static_cast<std::size_t>(i)];
        RECT cell{format.left + span.x, format.top, format.left + span.y, format.bottom};
        IntersectRect(&cell, &cell, &format);
        if (!IsRectEmpty(&cell)) cells[static_cast<std::size_t>(shown++)] = cell;
    }
    if (shown == 0 || drawCells(cells.data(), shown)) return;
    for (int i = 0; i < shown; ++i)
        InvalidateRect(hwnd_, &cells[static_cast<std::size_t>(i)], FALSE);
}

// Draws `cells` (in the formatting rectangle) into the bitmap and from it onto the screen at
// once, through a DC of the moment: what a WM_PAINT of just these cells would do, without its
// round trips. The DC is clipped to what can be seen as BeginPaint's is (an EDIT's DC takes its
// parent's clip, CS_PARENTDC: nothing is drawn outside the cells, which lie in the line); a part
// invalidated meanwhile still gets its WM_PAINT, which draws the same text from the same
// bitmap. The caret, which the EDIT has while it has the focus, is hidden meanwhile as
// BeginPaint hides it. False, with nothing shown, where there is no bitmap of the line's size
// yet (none painted, or the line resized since): the cells are to be invalidated then.
bool DisplayLine::drawCells(const RECT* cells, int count) {
    RECT client;
    GetClientRect(hwnd_, &client);
    if (buffer_ == nullptr || bufferSize_.cx != client.right || bufferSize_.cy != client.bottom) {
        return false;
    }
    HDC dc = GetDC(hwnd_);
    if (dc == nullptr) return false;
    RECT bounds{};
    for (int i = 0; i < count; ++i) UnionRect(&bounds, &bounds, &cells[i]);
    paintBuffer(client, bounds);
    if (focused_) HideCaret(hwnd_);
    for (int i = 0; i < count; ++i) {
        const RECT& cell = cells[i];
        BitBlt(dc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, buffer_,
               cell.left, cell.top, SRCCOPY);
    }
    if (focused_) ShowCaret(hwnd_);
    ReleaseDC(hwnd_, dc);
    return true;
}

// The background and the text painted here, drawn into the bitmap within `update`.
void DisplayLine::paintBuffer(const RECT& client, const RECT& update) {
    SetTextColor(buffer_, textColour_);
    SetBkColor(buffer_, backColour_);
    if (backBrush_ != nullptr) FillRect(buffer_, &update, backBrush_);
    paintText(buffer_, client, update);
}

// The text as the EDIT draws it: from the left of its formatting rectangle, in its font and
// the DC's colours; from the glyph cache where it covers the text.
void DisplayLine::paintText(HDC dc, const RECT& client, const RECT& update) {
    RECT format = client;
    SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    RECT clip{};
    if (IntersectRect(&clip, &format, &update)) {
        if (cache_.covers(dc, wide_)) {
            cache_.draw(dc, format.left, format.top, clip, wide_);
        } else {
            ExtTextOutW(dc, format.left, format.top, ETO_CLIPPED, &format, wide_.c_str(),
                        static_cast<UINT>(wide_.size()), nullptr);
        }
    }
    SelectObject(dc, oldFont);
}

LRESULT CALLBACK DisplayLine::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<DisplayLine*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT DisplayLine::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message == WM_GETTEXT || message == WM_GETTEXTLENGTH) && freshen_ && !freshening_) {
        freshening_ = true;
        freshen_();
        freshening_ = false;
    }
    if (!editHolds_ && needsText(message)) catchUp();
    switch (message) {
        case WM_GETTEXTLENGTH:
            if (editHolds_) break;
            return static_cast<LRESULT>(wide_.size());
        case WM_GETTEXT: {
            if (editHolds_) break;
            if (wParam == 0) return 0;
            const std::size_t count = std::min<std::size_t>(wide_.size(), wParam - 1);
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            std::copy_n(wide_.c_str(), count, buffer);
            buffer[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        case WM_SETFONT:
            cache_.clear();  // a new font or a new DPI
            break;
        case WM_SETFOCUS:  // the EDIT makes its caret on it and destroys it on losing it
            focused_ = true;
            break;
        case WM_KILLFOCUS:
            focused_ = false;
            break;
        case WM_NCDESTROY:
            releaseBuffer();
            break;
        case WM_ERASEBKGND:
            return 1;  // the paint below covers every pixel
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            RECT client;
            GetClientRect(hwnd_, &client);
            if (buffer_ == nullptr || bufferSize_.cx != client.right ||
                bufferSize_.cy != client.bottom) {
                releaseBuffer();
                buffer_ = CreateCompatibleDC(dc);
                bitmap_ = CreateCompatibleBitmap(dc, client.right, client.bottom);
                oldBitmap_ = SelectObject(buffer_, bitmap_);
                bufferSize_ = SIZE{client.right, client.bottom};
            }
            // The EDIT's own background and text (it asks the parent for its colours), or the
            // text painted here, drawn into the bitmap, then shown at once; only the part to
            // be repainted.
            if (editHolds_) {
                if (backBrush_ != nullptr) FillRect(buffer_, &client, backBrush_);
                CallWindowProcW(editProc_, hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer_),
                                PRF_CLIENT);
            } else {
                paintBuffer(client, ps.rcPaint);
            }
            BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                   ps.rcPaint.bottom - ps.rcPaint.top, buffer_, ps.rcPaint.left, ps.rcPaint.top,
                   SRCCOPY);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        default:
            break;
    }
    return CallWindowProcW(editProc_, hwnd_, message, wParam, lParam);
}

}  // namespace tavimor
