/*
 * Shows the journal's notice as a static child of the stopwatch window, carrying out each Step
 * that NoticeState returns. Every public call, timer tick and click goes through carryOut: it
 * shows or hides the notice and the offer's buttons, starts or kills the timers, and passes any
 * announcement on. The timers run on the parent window, and the buttons post their clicks to it.
 * So the window must route WM_TIMER, WM_COMMAND and WM_NCDESTROY through handleMessage, and its
 * WM_CTLCOLORSTATIC must answer for the notice, because paint asks it for the background. create
 * comes first; applyDpi then gives the notice and its buttons their place and font.
 */
#include "window/JournalNotice.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

#include "WideText.h"
#include "design/Form1Layout.h"
#include "design/NoticeDesign.h"
#include "journal/SessionContinuation.h"
#include "window/ReadingOrder.h"
#include "window/SystemColours.h"

namespace tavimor {

namespace {

// The WM_TIMER id of the notice's going: apart from the tick source's.
constexpr UINT_PTR kGoesTimer = 0x4E4F;
// The WM_TIMER id of an announcement waiting for a record's to be heard.
constexpr UINT_PTR kAnnounceTimer = 0x4E50;
// The ids of the offer's buttons among the notice's children, and of the subclasses.
constexpr int kContinueId = 1;
constexpr int kLeaveId = 2;
constexpr UINT_PTR kSubclassId = 0x4E4F;

// Whether a mouse message's point, in the control's client coordinates, lies in its client area.
// GET_X_LPARAM sign-extends, so a captured point left of or above the button comes out negative
// and counts as outside.
bool inside(HWND control, LPARAM point) {
    RECT area;
    GetClientRect(control, &area);
    return PtInRect(&area, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)}) != FALSE;
}

}  // namespace

// Only the GDI objects belong to this object; the windows go with their parent.
JournalNotice::~JournalNotice() {
    if (font_ != nullptr) DeleteObject(font_);
    if (brush_ != nullptr) DeleteObject(brush_);
}

void JournalNotice::create(HWND window, int id, std::vector<HWND> covered,
                           std::function<void(const std::string&)> announce) {
    // Kept before any window exists, because the subclass procedures and the tooltip refer back to
    // these fields.
    window_ = window;
    id_ = id;
    covered_ = std::move(covered);
    announce_ = std::move(announce);
    // No WS_TABSTOP, and a static control takes no focus when clicked.
    // In a language written right to left the notice's text reads and aligns so; the window
    // around it does not.
    hwnd_ = CreateWindowExW(ReadingOrder::textExStyle(), L"STATIC", L"",
                            WS_CHILD | WS_BORDER | WS_CLIPCHILDREN |
                                ReadingOrder::staticAlignment() | SS_NOPREFIX | SS_NOTIFY,
                            0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    // The buttons are children of the notice, so they are made only when the notice was.
    if (hwnd_ != nullptr) {
        // It paints its text clear of the offer's buttons.
        SetWindowSubclass(hwnd_, &JournalNotice::noticeProc, kSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
        continue_ = createButton(SessionContinuation::continueAction(), kContinueId);
        leave_ = createButton(SessionContinuation::leaveAction(), kLeaveId);
    }
    // The tooltip is owned by the window, not the notice. Its tool is added only when both exist.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ != nullptr && tooltip_ != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // With TTF_IDISHWND the tool is the notice's whole client area. TTF_SUBCLASS lets the
        // tooltip watch the mouse messages itself. The text starts as the empty cause_, and
        // present replaces it.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | ReadingOrder::tooltip();
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
        tool.lpszText = cause_.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    }
}

// Made hidden (no WS_VISIBLE) as a child of the notice; showOfferButtons shows it.
// WS_EX_NOPARENTNOTIFY keeps its creation and clicks from being reported to the notice as
// WM_PARENTNOTIFY.
HWND JournalNotice::createButton(const std::string& text, int id) {
    // No WS_TABSTOP: Tab never reaches it, and the notice is no control parent.
    HWND button = CreateWindowExW(WS_EX_NOPARENTNOTIFY | ReadingOrder::buttonExStyle(), L"BUTTON",
                                  toWide(text).c_str(), WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 0, hwnd_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    // The subclass takes the mouse before the button class can take the focus.
    if (button != nullptr) {
        SetWindowSubclass(button, &JournalNotice::buttonProc, kSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
    }
    return button;
}

void JournalNotice::setOfferChoices(std::function<void()> onContinue,
                                    std::function<void()> onLeave) {
    onContinue_ = std::move(onContinue);
    onLeave_ = std::move(onLeave);
}

void JournalNotice::applyDpi(UINT dpi) {
    // Nothing to place before create succeeded.
    if (hwnd_ == nullptr) return;
    const auto scaled = [dpi](int twips) {
        return Form1Layout::pixels(twips, static_cast<int>(dpi));
    };
    const Form1Layout::Rect& place = NoticeDesign::kPlace;
    SetWindowPos(hwnd_, nullptr, scaled(place.left), scaled(place.top), scaled(place.width),
                 scaled(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
    LOGFONTW description{};
    // A negative height asks for the character height in pixels, not the cell height.
    description.lfHeight = -scaled(NoticeDesign::kFontSize);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring face = toWide(Form1Layout::kTrueTypeFace);
    // At most LF_FACESIZE - 1 characters are copied; the last element stays zero from the
    // value-initialised struct, so the name is always terminated.
    wcsncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    // The old font is deleted only after the notice and both buttons have been given the new one,
    // so no control is left holding a deleted font.
    HFONT old = font_;
    font_ = CreateFontIndirectW(&description);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The offer's buttons stacked at the end side, inside the border.
    RECT area;
    GetClientRect(hwnd_, &area);
    // paint keeps this many pixels clear of text while the buttons show.
    room_ = NoticeDesign::offerRoom(static_cast<int>(dpi));
    int row = 0;
    for (HWND button : {continue_, leave_}) {
        // row advances even for a missing button, so Leave keeps the second row's place whether or
        // not Continue exists.
        const Form1Layout::Rect at = NoticeDesign::offerButton(
            row++, area.right, area.bottom, rightToLeft(), static_cast<int>(dpi));
        if (button == nullptr) continue;
        SetWindowPos(button, nullptr, at.left, at.top, at.width, at.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
    if (old != nullptr) DeleteObject(old);
}

void JournalNotice::stopped(const std::string& cause) { carryOut(state_.stopped(cause)); }

void JournalNotice::keptAgain() { carryOut(state_.keptAgain()); }

void JournalNotice::offer(const std::string& text) { carryOut(state_.offer(text)); }

void JournalNotice::withdrawOffer() { carryOut(state_.withdrawOffer()); }

void JournalNotice::inform(const std::string& text) { carryOut(state_.inform(text)); }

void JournalNotice::showOfferButtons(bool shown) {
    // Already in that state: nothing to show, hide or repaint.
    if (offering_ == shown) return;
    offering_ = shown;
    for (HWND button : {continue_, leave_}) {
        if (button != nullptr) ShowWindow(button, shown ? SW_SHOWNA : SW_HIDE);
    }
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, TRUE);
}

void JournalNotice::carryOut(const NoticeState::Step& step) {
    // A Step with neither Present nor Hide leaves the notice as it is, and changes only timers or
    // announcement.
    if (step.show == NoticeState::Step::Show::Present) {
        showOfferButtons(step.offerButtons);
        present(step.text, step.tooltip);
    } else if (step.show == NoticeState::Step::Show::Hide) {
        showOfferButtons(false);
        hide();
    }
    // SetTimer's timers repeat: each is killed when it has run out (the state answers Stop).
    for (const auto& [timer, what] :
         {std::pair{kGoesTimer, step.goes}, std::pair{kAnnounceTimer, step.announcement}}) {
        if (what.order == NoticeState::Timer::Order::Start) {
            SetTimer(window_, timer, static_cast<UINT>(what.delay.count()), nullptr);
        } else if (what.order == NoticeState::Timer::Order::Stop) {
            KillTimer(window_, timer);
        }
    }
    // Announced after the notice was shown, so the text a screen reader hears is already on
    // screen.
    if (step.announce && announce_) announce_(*step.announce);
}

void JournalNotice::present(const std::string& text, const std::string& cause) {
    if (hwnd_ == nullptr) return;
    SetWindowTextW(hwnd_, toWide(text).c_str());
    // cause_ is replaced before the update, so the pointer handed to the tooltip refers to the new
    // text.
    cause_ = toWide(cause);
    if (tooltip_ != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
        tool.lpszText = cause_.data();
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The covered controls are hidden first, so they do not show through the notice.
    for (HWND control : covered_) ShowWindow(control, SW_HIDE);
    // Shown without activation: the window's focus stays where it was.
    ShowWindow(hwnd_, SW_SHOWNA);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void JournalNotice::hide() {
    if (hwnd_ == nullptr) return;
    ShowWindow(hwnd_, SW_HIDE);
    for (HWND control : covered_) ShowWindow(control, SW_SHOWNA);
    // The parent, not the notice, is repainted, so the area the notice left is drawn again with
    // the covered controls.
    InvalidateRect(window_, nullptr, TRUE);
}

bool JournalNotice::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Both timers were set on window_, which is why they arrive here through the window's
    // messages.
    if (message == WM_TIMER && (wParam == kGoesTimer || wParam == kAnnounceTimer)) {
        carryOut(wParam == kGoesTimer ? state_.goesDue() : state_.announcementDue());
        return true;
    }
    // SS_NOTIFY makes the static report its clicks. Any other notification from the notice is also
    // taken, so the window never acts on it.
    if (message == WM_COMMAND && hwnd_ != nullptr && reinterpret_cast<HWND>(lParam) == hwnd_) {
        if (HIWORD(wParam) == STN_CLICKED || HIWORD(wParam) == STN_DBLCLK) {
            carryOut(state_.clicked());
        }
        return true;
    }
    // A choice of the offer, posted by its button (buttonProc): only while it shows.
    if (message == WM_COMMAND && lParam != 0 && HIWORD(wParam) == BN_CLICKED &&
        (reinterpret_cast<HWND>(lParam) == continue_ || reinterpret_cast<HWND>(lParam) == leave_)) {
        // The click was posted, so it can arrive after the offer was withdrawn or the notice
        // hidden; it is then dropped.
        if (!state_.offering() || !shown()) return true;
        const std::function<void()>& choice =
            reinterpret_cast<HWND>(lParam) == continue_ ? onContinue_ : onLeave_;
        if (choice) choice();
        return true;
    }
    // False is returned even here, so the window still handles its own WM_NCDESTROY.
    if (message == WM_NCDESTROY) {  // the window's: the children are gone with it
        hwnd_ = nullptr;
        tooltip_ = nullptr;
        continue_ = nullptr;
        leave_ = nullptr;
    }
    return false;
}

void JournalNotice::paint() {
    // As the static control paints SS_LEFT (SS_RIGHT) text, but clear of the offer's buttons.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT area;
    GetClientRect(hwnd_, &area);
    // The brush comes from the window's WM_CTLCOLORSTATIC, which through colour() also sets the
    // DC's text and background colours used by DrawTextW.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_)));
    if (brush != nullptr) FillRect(dc, &area, brush);
    // The buttons' room is kept at the left in a right-to-left reading order and at the right
    // otherwise.
    if (offering_ && rightToLeft()) {
        area.left += room_;
    } else if (offering_) {
        area.right -= room_;
    }
    const int length = GetWindowTextLengthW(hwnd_);
    // One more character for the terminator. The string is then cut to the count GetWindowTextW
    // copied, which may be fewer than the reported length.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | ReadingOrder::drawText());
    SelectObject(dc, old);
    EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK JournalNotice::noticeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
    auto* notice = reinterpret_cast<JournalNotice*>(self);
    switch (message) {
        // The static control's own painting is replaced entirely, so its text never runs under the
        // buttons.
        case WM_PAINT:
            notice->paint();
            return 0;
        case WM_SETTEXT: {
            // The static control would paint the new text at once, over the whole width.
            const LRESULT set = DefWindowProcW(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return set;
        }
        case WM_NCDESTROY:
            // Removed on the notice's last message, so the subclass never outlives the window.
            RemoveWindowSubclass(hwnd, &JournalNotice::noticeProc, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK JournalNotice::buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
    auto* notice = reinterpret_cast<JournalNotice*>(self);
    // The button class takes the focus on a left press; these buttons click without it: the
    // pressed look while the mouse is held over them, the choice when it goes up there.
    switch (message) {
        case WM_LBUTTONDOWN:
        // A double click counts as another press, so a quick second click is not lost to the
        // button class.
        case WM_LBUTTONDBLCLK:
            SetCapture(hwnd);
            SendMessageW(hwnd, BM_SETSTATE, TRUE, 0);
            return 0;
        case WM_MOUSEMOVE:
            // Without the capture the move is the button's own, for hover and the tooltip.
            if (GetCapture() != hwnd) break;
            SendMessageW(hwnd, BM_SETSTATE, inside(hwnd, lParam) ? TRUE : FALSE, 0);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == hwnd) {
                // Read before ReleaseCapture, whose WM_CAPTURECHANGED clears the pressed look.
                const bool chosen = inside(hwnd, lParam);
                ReleaseCapture();
                // Carried out once this press is over: the choice hides the button.
                if (chosen) {
                    // Sent to window_, not the notice, so handleMessage sees the click as a
                    // WM_COMMAND whose lParam is this button.
                    PostMessageW(notice->window_, WM_COMMAND,
                                 MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(hwnd));
                }
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Whenever the capture ends, by release or because another window took it, the button
            // no longer looks pressed.
            SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
            return 0;
        case WM_SETFOCUS:
            // Given the focus otherwise (an assistive tool's selection): handed straight back.
            if (wParam != 0 && IsWindow(reinterpret_cast<HWND>(wParam))) {
                SetFocus(reinterpret_cast<HWND>(wParam));
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, &JournalNotice::buttonProc, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The brush is cached and made again only when the background colour changes. It belongs to the
// notice, so callers must not delete it, and it is freed in the destructor.
HBRUSH JournalNotice::colour(HDC dc, const Form1Colours::Pair& colours) {
    const COLORREF back = SystemColours::colorRef(colours.back);
    SetTextColor(dc, SystemColours::colorRef(colours.text));
    SetBkColor(dc, back);
    if (brush_ == nullptr || brushColour_ != back) {
        if (brush_ != nullptr) DeleteObject(brush_);
        brush_ = CreateSolidBrush(back);
        brushColour_ = back;
    }
    return brush_;
}

}  // namespace tavimor
