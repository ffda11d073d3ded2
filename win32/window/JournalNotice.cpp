#include "window/JournalNotice.h"

#include <commctrl.h>

#include "WideText.h"
#include "design/Form1Layout.h"
#include "design/NoticeDesign.h"
#include "journal/JournalProblem.h"
#include "window/ReadingOrder.h"
#include "window/SystemColours.h"

namespace tavimor {

namespace {

// The WM_TIMER id of the notice's going: apart from the tick source's.
constexpr UINT_PTR kGoesTimer = 0x4E4F;

}  // namespace

JournalNotice::~JournalNotice() {
    if (font_ != nullptr) DeleteObject(font_);
    if (brush_ != nullptr) DeleteObject(brush_);
}

void JournalNotice::create(HWND window, int id, std::vector<HWND> covered,
                           std::function<void(const std::string&)> announce) {
    window_ = window;
    id_ = id;
    covered_ = std::move(covered);
    announce_ = std::move(announce);
    // No WS_TABSTOP, and a static control takes no focus when clicked.
    // In a language written right to left the notice's text reads and aligns so; the window
    // around it does not.
    hwnd_ = CreateWindowExW(
        ReadingOrder::textExStyle(), L"STATIC", L"",
        WS_CHILD | WS_BORDER | ReadingOrder::staticAlignment() | SS_NOPREFIX | SS_NOTIFY, 0, 0, 0,
        0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
        nullptr);
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ != nullptr && tooltip_ != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | ReadingOrder::tooltip();
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
        tool.lpszText = cause_.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    }
}

void JournalNotice::applyDpi(UINT dpi) {
    if (hwnd_ == nullptr) return;
    const auto scaled = [dpi](int twips) {
        return Form1Layout::pixels(twips, static_cast<int>(dpi));
    };
    const Form1Layout::Rect& place = NoticeDesign::kPlace;
    SetWindowPos(hwnd_, nullptr, scaled(place.left), scaled(place.top), scaled(place.width),
                 scaled(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
    LOGFONTW description{};
    description.lfHeight = -scaled(NoticeDesign::kFontSize);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring face = toWide(Form1Layout::kTrueTypeFace);
    wcsncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT old = font_;
    font_ = CreateFontIndirectW(&description);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    if (old != nullptr) DeleteObject(old);
}

void JournalNotice::stopped(const std::string& cause) {
    KillTimer(window_, kGoesTimer);
    present(JournalProblem::notice(), cause);
}

void JournalNotice::keptAgain() {
    present(JournalProblem::keptAgain(), {});
    SetTimer(window_, kGoesTimer, JournalProblem::kKeptAgainShownMs, nullptr);
}

void JournalNotice::present(const std::string& text, const std::string& cause) {
    if (hwnd_ == nullptr) return;
    SetWindowTextW(hwnd_, toWide(text).c_str());
    cause_ = toWide(cause);
    if (tooltip_ != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
        tool.lpszText = cause_.data();
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    for (HWND control : covered_) ShowWindow(control, SW_HIDE);
    // Shown without activation: the window's focus stays where it was.
    ShowWindow(hwnd_, SW_SHOWNA);
    InvalidateRect(hwnd_, nullptr, TRUE);
    if (announce_) announce_(text);
}

void JournalNotice::hide() {
    KillTimer(window_, kGoesTimer);
    if (hwnd_ == nullptr || !IsWindowVisible(hwnd_)) return;
    ShowWindow(hwnd_, SW_HIDE);
    for (HWND control : covered_) ShowWindow(control, SW_SHOWNA);
    InvalidateRect(window_, nullptr, TRUE);
}

bool JournalNotice::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kGoesTimer) {
        hide();
        return true;
    }
    if (message == WM_COMMAND && hwnd_ != nullptr && reinterpret_cast<HWND>(lParam) == hwnd_) {
        if (HIWORD(wParam) == STN_CLICKED || HIWORD(wParam) == STN_DBLCLK) hide();
        return true;
    }
    if (message == WM_NCDESTROY) {  // the window's: the children are gone with it
        hwnd_ = nullptr;
        tooltip_ = nullptr;
    }
    return false;
}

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
