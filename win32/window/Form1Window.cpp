/*
 * Builds and runs the main window. create() registers the class, makes the window and its controls
 * in tab order, and scales them to the window's DPI. It also wires the ticks, the session's
 * wake-up message and the display line's refresh. windowProc hands each message to handleMessage,
 * which offers it in turn to the optional hook, the ticks and the notice. It then handles the
 * clear command and the session message, and runs the drawing, focus, DPI and end handlers before
 * the default procedure. Brushes, fonts and icons are owned here and rebuilt when the system
 * colours or the DPI change.
 */
#include "window/Form1Window.h"

#include <commctrl.h>

#include <utility>

#include "WideText.h"
#include "design/AnnouncementPacing.h"
#include "design/Form1Layout.h"
#include "design/Form1Shortcuts.h"
#include "design/NewRecord.h"
#include "text/Catalogue.h"
#include "window/LogMenu.h"
#include "window/ReadingOrder.h"
#include "window/SystemColours.h"
#include "window/WindowFonts.h"

namespace tavimor {

namespace {

using TextBox = Form1Controls::TextBox;
using Button = Form1Controls::Button;
using Form1Layout::Control;
using SystemColours::colorRef;

// The icon resource, used for the class icons and the per-DPI icons alike.
constexpr int kIconResource = 1;

// A control's id is 100 plus its Form1Layout::Control value, so value 0 gets 100.
int controlId(Control control) { return 100 + static_cast<int>(control); }
constexpr int kNoticeId = 199;  // the journal's notice, after the controls of the design

// A label of no size that names the control created after it, for assistive tools.
HWND createNameLabel(HWND parent, const wchar_t* name) {
    // Without size or id, it takes no room and gets no WM_COMMAND of its own.
    return CreateWindowExW(0, L"STATIC", name, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
                           0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A caption and a system menu, but no sizing border, minimize box or maximize box. frameFor passes
// the same style values to AdjustWindowRectExForDpi, so the frame fits this style.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

}  // namespace

// The press handlers and the ticks only capture this; create() attaches them to windows. The
// journal folder callback uses logMenu_, which createControls makes, so it relies on being called
// after create().
Form1Window::Form1Window(Clock& clock)
    : buttons_{{ColourButton(Form1Layout::kButtons[0]), ColourButton(Form1Layout::kButtons[1]),
                ColourButton(Form1Layout::kButtons[2]), ColourButton(Form1Layout::kButtons[3])}},
      startPress_([this] { return press(Button::Start, PressedBy::Mouse); }),
      zwischenZeitPress_([this] { return press(Button::ZwischenZeit, PressedBy::Mouse); }),
      stoppPress_([this] { return press(Button::Stopp, PressedBy::Mouse); }),
      ticks_([this] { session_.form().Timer1_Timer(); }),
      session_(*this, clock,
               {.notice = *this,
                .journalFolder = [this](const std::string& f) { logMenu_->setJournalFolder(f); },
                .lookEnded = {}}) {
    // The brushes exist before the window does; with hwnd_ still null, no redraw is asked for.
    refreshColours();
}

Form1Window::~Form1Window() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);  // and the tooltips it owns
    for (HBRUSH brush : {windowBrush_, text1Brush_, text2Brush_}) DeleteObject(brush);
    for (HICON icon : {bigIcon_, smallIcon_}) {
        if (icon != nullptr) DestroyIcon(icon);
    }
}

bool Form1Window::create(HINSTANCE instance, int showCommand) {
    // Kept for showForm, which shows the window later.
    showCommand_ = showCommand;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Form1Window::windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = kClassName;
    // Registering fails if the class already exists, and create then returns false.
    if (RegisterClassExW(&windowClass) == 0) return false;

    // Sized for the system DPI here; applyDpi() sets the size for the window's own monitor.
    hwnd_ =
        CreateWindowExW(kExStyle, kClassName, toWide(Form1Layout::kWindow.caption).c_str(), kStyle,
                        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
    // windowProc has set hwnd_ on WM_NCCREATE; null here means creation failed.
    if (hwnd_ == nullptr) return false;
    createControls();
    // The DPI of the monitor the window opened on, which may differ from the system DPI used to
    // create it.
    applyDpi(GetDpiForWindow(hwnd_));
    ticks_.attach(hwnd_);
    // The journal's reports and the look's end are handed to the window's thread.
    session_.setWake([window = hwnd_] { PostMessageW(window, kSessionMessage, 0, 0); });
    // Read while no ticks come (the window unseen), the display is brought up to date first.
    Text2.setFreshener([this] {
        // While the ticks run, they keep the display current; only paused ticks need this refresh.
        if (ticks_.paused()) session_.form().Timer1_Timer();
    });
    return true;
}

void Form1Window::createControls() {
    // Created in tab order: Windows moves the focus through the children in their Z order.
    for (const Control control : Form1Layout::kTabOrder) {
        const int id = controlId(control);
        switch (control) {
            case Control::Text2:
                text2Name_ =
                    createNameLabel(hwnd_, toWide(Form1Layout::kText2.accessibleName).c_str());
                Text2.create(hwnd_, id);
                // Text2 shows the design's text until the form writes to it.
                Text2.replaceText(SharedText(Form1Layout::kText2.designText));
                break;
            case Control::Text1:
                text1Name_ =
                    createNameLabel(hwnd_, toWide(Form1Layout::kText1.accessibleName).c_str());
                Text1.create(hwnd_, id);
                break;
            case Control::Label1:
            case Control::Label2: {
                const Form1Layout::LabelDesign& design =
                    control == Control::Label1 ? Form1Layout::kLabel1 : Form1Layout::kLabel2;
                HWND label =
                    CreateWindowExW(0, L"STATIC", toWide(design.caption).c_str(),
                                    WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                    hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    GetModuleHandleW(nullptr), nullptr);
                (control == Control::Label1 ? Label1 : Label2) = label;
                break;
            }
            default:
                // Any other control is a button, and only the button whose design names this
                // control is created.
                for (ColourButton& b : buttons_) {
                    if (b.design().control == control) b.create(hwnd_, id);
                }
                break;
        }
    }
    // All buttons are shown as designed; the load handler hides the ones of the other state.
    for (ColourButton& b : buttons_) ShowWindow(b.handle(), SW_SHOWNA);
    // Start, ZwischenZeit and Stopp get mouse-press handlers; cmdClear is taken through WM_COMMAND
    // instead.
    startPress_.attach(button(Button::Start).handle());
    zwischenZeitPress_.attach(button(Button::ZwischenZeit).handle());
    stoppPress_.attach(button(Button::Stopp).handle());
    // The log menu works on Text1 and the recorded state, and the close question needs the log
    // menu, so both come after the controls.
    logMenu_ = std::make_unique<LogMenu>(Text1, state().records());
    closeQuestion_ = std::make_unique<CloseQuestionBox>(*logMenu_);
    // What is pending is asked for at each close, not stored.
    closeQuestion_->setPending([this] { return session_.pending(); });
    createTooltips();
    notice_.create(hwnd_, kNoticeId, {Label1, Label2},
                   [this](const std::string& text) { announcer_.announce(text); });
    // The time since the last announced record; before any record it is
    // AnnouncementPacing::kRecordHeard.
    notice_.setSinceRecord([this] {
        if (!recordAnnounced_) return AnnouncementPacing::kRecordHeard;
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - *recordAnnounced_);
    });
    notice_.setOfferChoices([this] { session_.continueRun(); }, [this] { session_.leaveRun(); });
    logMenu_->setRunItems([this] { return session_.offered(); }, [this] { session_.continueRun(); },
                          [this] { session_.leaveRun(); });
    announcer_.create(hwnd_);
}

void Form1Window::createTooltips() {
    // A top-most popup owned by the window, so it goes with it. TTS_ALWAYSTIP shows tips even
    // while the window is inactive, and TTS_NOPREFIX shows ampersands as written.
    tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (tooltips_ == nullptr) return;
    // One tool per shortcut row, keyed by its button's handle (TTF_IDISHWND); TTF_SUBCLASS lets
    // the tooltip watch that button's mouse messages itself.
    for (const Form1Shortcut& row : kForm1Shortcuts) {
        std::wstring text = toWide(i18n(row.tooltip));
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | ReadingOrder::tooltip();
        tool.hwnd = hwnd_;
        tool.uId = reinterpret_cast<UINT_PTR>(button(row.button).handle());
        tool.lpszText = text.data();
        SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void Form1Window::setOnButtonShown(std::function<void()> onShown) {
    onButtonShown_ = std::move(onShown);
}

void Form1Window::setMessageHook(std::function<bool(UINT, WPARAM, LPARAM)> hook) {
    messageHook_ = std::move(hook);
}

// Twips of the design to pixels at the window's current DPI.
int Form1Window::scaled(int twips) const {
    return Form1Layout::pixels(twips, static_cast<int>(dpi_));
}

RECT Form1Window::frameFor(UINT dpi) const {
    const auto size = [dpi](int twips) {
        return Form1Layout::pixels(twips, static_cast<int>(dpi));
    };
    // The design's client area at the given DPI, grown by AdjustWindowRectExForDpi to the outer
    // frame for that DPI's caption and borders.
    RECT frame{0, 0, size(Form1Layout::kWindow.clientWidth),
               size(Form1Layout::kWindow.clientHeight)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
    return frame;
}

void Form1Window::applyDpi(UINT dpi) {
    // Zero, which GetDpiForWindow returns on failure, falls back to 96.
    dpi_ = dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi;
    // The controls get the new fonts before the old ones are deleted.
    const std::unique_ptr<WindowFonts> oldFonts = std::move(fonts_);
    fonts_ = std::make_unique<WindowFonts>(dpi_);

    const RECT frame = frameFor(dpi_);
    // Only the size changes here; on WM_DPICHANGED the suggested place was set just before.
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    applyIcons(dpi_);

    // Each control is moved, sized and given its font; TRUE redraws it with the font at once.
    const auto place = [this](HWND control, const Form1Layout::Rect& r, HFONT font) {
        SetWindowPos(control, nullptr, scaled(r.left), scaled(r.top), scaled(r.width),
                     scaled(r.height), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    };
    for (const ColourButton& b : buttons_) {
        place(b.handle(), b.design().place, fonts_->of(b.design().font));
    }
    place(Text1.handle(), Form1Layout::kText1.place, fonts_->of(Form1Layout::kText1.font));
    place(Text2.handle(), Form1Layout::kText2.place, fonts_->of(Form1Layout::kText2.font));
    place(Label1, Form1Layout::kLabel1.place, fonts_->of(Form1Layout::kLabel1.font));
    // Label2 takes the credit font, not a font from its design.
    place(Label2, Form1Layout::kLabel2.place, fonts_->credit());
    notice_.applyDpi(dpi_);
    // TRUE also erases the background, so the lines are painted again at the new scale.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form1Window::applyIcons(UINT dpi) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The icon file's image nearest the size for this DPI (scaled down from a larger one).
    const auto load = [instance, dpi](int width, int height) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                             GetSystemMetricsForDpi(width, dpi),
                                             GetSystemMetricsForDpi(height, dpi), LR_DEFAULTCOLOR));
    };
    HICON big = load(SM_CXICON, SM_CYICON);
    HICON small = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // The new icons are set before the old ones are destroyed, so the window never holds a
    // destroyed icon.
    for (HICON old : {bigIcon_, smallIcon_}) {
        if (old != nullptr) DestroyIcon(old);
    }
    bigIcon_ = big;
    smallIcon_ = small;
}

void Form1Window::refreshColours() {
    palette_ = SystemColours::palette();
    // The old brushes are deleted before new ones are made; colourStatic hands the new ones out on
    // the next paint.
    for (HBRUSH brush : {windowBrush_, text1Brush_, text2Brush_}) {
        if (brush != nullptr) DeleteObject(brush);
    }
    windowBrush_ = CreateSolidBrush(colorRef(palette_.window));
    text1Brush_ = CreateSolidBrush(colorRef(palette_.text1.back));
    text2Brush_ = CreateSolidBrush(colorRef(palette_.text2.back));
    // The display line keeps its colours rather than asking for them on every paint.
    Text2.setColours(colorRef(palette_.text2.text), colorRef(palette_.text2.back), text2Brush_);
    if (hwnd_ != nullptr) {
        // RDW_ALLCHILDREN and RDW_FRAME repaint the controls and the caption in the new colours.
        RedrawWindow(hwnd_, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

void Form1Window::restoreFocus() {
    HWND target = savedFocus_;
    // The saved control must still exist and still be a child of this window.
    if (target == nullptr || !IsWindow(target) || !IsChild(hwnd_, target)) return;
    for (const ColourButton& b : buttons_) {
        // A button hidden meanwhile hands the focus to the one shown in its place.
        if (b.handle() == target && !IsWindowVisible(target)) {
            target = button(Form1Layout::buttonInSamePlace(b.design().button)).handle();
        }
    }
    if (IsWindowVisible(target)) SetFocus(target);
}

ColourButton& Form1Window::button(Button which) {
    for (ColourButton& b : buttons_) {
        if (b.design().button == which) return b;
    }
    // A value that no design matches gives the first button.
    return buttons_[0];
}

SharedText Form1Window::getText(TextBox box) const {
    return box == TextBox::Text1 ? Text1.text() : Text2.text();
}

void Form1Window::setText(TextBox box, const SharedText& text) {
    if (box == TextBox::Text1) {
        // Comparing the old and new log text finds a record just added. Only that part is
        // announced, and its time is kept for the notice's pacing.
        const std::string record = NewRecord::between(Text1.text(), text);
        Text1.replaceText(text);
        if (!record.empty()) {
            announcer_.announce(record);
            recordAnnounced_ = std::chrono::steady_clock::now();
        }
    } else {
        Text2.replaceText(text);
    }
}

void Form1Window::setVisible(Button which, bool visible) {
    HWND handle = button(which).handle();
    // Read before hiding, since hiding moves the focus away.
    const bool hadFocus = GetFocus() == handle;
    ShowWindow(handle, visible ? SW_SHOWNA : SW_HIDE);
    // Windows leaves the focus on the bare window when the focused control is hidden: it goes
    // to the button of the same place, now or as soon as that one is shown.
    const Button other = Form1Layout::buttonInSamePlace(which);
    if (!visible && hadFocus) {
        if (IsWindowVisible(button(other).handle())) {
            SetFocus(button(other).handle());
        } else {
            focusOwedBy_ = which;
        }
    } else if (visible && focusOwedBy_ == other) {
        focusOwedBy_.reset();
        SetFocus(handle);
    }
    // Called after every change of visibility, showing or hiding.
    if (onButtonShown_) onButtonShown_();
}

void Form1Window::setFocus(Button which) {
    // A focus set on purpose cancels any owed focus.
    focusOwedBy_.reset();
    SetFocus(button(which).handle());
}

void Form1Window::setTimerEnabled(bool enabled) {
    ticks_.setEnabled(enabled);
    Text2.setQuiet(enabled);
}

void Form1Window::showForm() {
    // Shown with the command kept in create().
    ShowWindow(hwnd_, showCommand_);
    // Paints at once rather than waiting for the message loop.
    UpdateWindow(hwnd_);
}

void Form1Window::paintLines(HDC dc) const {
    for (std::size_t i = 0; i < Form1Layout::kLines.size(); ++i) {
        const Form1Layout::LineDesign& line = Form1Layout::kLines[i];
        LOGBRUSH brush{BS_SOLID, colorRef(palette_.lines[i]), 0};
        // The width is given in 96-DPI pixels and scaled with MulDiv, which rounds: 1 pixel at 144
        // DPI is 1.5, so 2.
        const DWORD width = static_cast<DWORD>(
            MulDiv(line.widthPixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI));
        HPEN pen =
            ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, width, &brush, 0, nullptr);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, scaled(line.segment.x1), scaled(line.segment.y1), nullptr);
        LineTo(dc, scaled(line.segment.x2), scaled(line.segment.y2));
        // The old pen goes back first, since a pen still selected into a DC cannot be deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

HBRUSH Form1Window::colourStatic(HDC dc, HWND control) const {
    const auto colours = [dc](COLORREF text, COLORREF back, HBRUSH brush) {
        SetTextColor(dc, text);
        SetBkColor(dc, back);
        return brush;
    };
    if (control == Text1.handle()) {
        return colours(colorRef(palette_.text1.text), colorRef(palette_.text1.back), text1Brush_);
    }
    if (control == Text2.handle()) {
        return colours(colorRef(palette_.text2.text), colorRef(palette_.text2.back), text2Brush_);
    }
    // Any other static, including the zero-sized name labels, takes Label1's colours unless it is
    // Label2, on the window's brush.
    const Form1Colours::Pair& label = control == Label2 ? palette_.label2 : palette_.label1;
    return colours(colorRef(label.text), colorRef(label.back), windowBrush_);
}

LRESULT CALLBACK Form1Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // WM_NCCREATE carries the this pointer given to CreateWindowExW; storing it in
        // GWLP_USERDATA lets later messages find the object.
        auto* self = static_cast<Form1Window*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages before WM_NCCREATE, such as WM_GETMINMAXINFO, and after WM_NCDESTROY find no object
    // and get the default handling.
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT Form1Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The first of the hook, the ticks and the notice to claim a message ends it with 0.
    if (messageHook_ && messageHook_(message, wParam, lParam)) return 0;
    if (ticks_.handleMessage(message, wParam, lParam)) return 0;
    if (notice_.handleMessage(message, wParam, lParam)) return 0;
    // Every WM_COMMAND ends here, whichever child sent it.
    if (message == WM_COMMAND) {
        // A click of cmdClear: the mouse, Space on it, or an assistive tool's default action
        // (which reaches a hidden button too, and is refused there like the others).
        if (LOWORD(wParam) == controlId(Control::cmdClear) && HIWORD(wParam) == BN_CLICKED) {
            press(Button::cmdClear, PressedBy::Mouse);
        }
        return 0;
    }
    if (message == kSessionMessage) {
        // The wake-up posted by the session is turned into a delivery on the window's thread.
        session_.deliver();
        return 0;
    }
    // All four handlers are called for every message while the list is built, so each acts only on
    // its own messages; the first with a value is returned.
    for (const std::optional<LRESULT> handled :
         {handleDrawing(message, wParam, lParam), handleFocus(message, wParam),
          handleDpi(message, wParam, lParam), handleEnd(message, wParam)}) {
        if (handled) return *handled;
    }
    if (message == WM_NCDESTROY) {
        // The link is cleared before the default handling, so no later message reaches this
        // object; hwnd_ becomes null, as the destructor and WM_CLOSE test.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        const HWND gone = std::exchange(hwnd_, nullptr);
        return DefWindowProcW(gone, message, wParam, lParam);
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

std::optional<LRESULT> Form1Window::handleDrawing(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // A button's index in buttons_ picks its colour pair in palette_.buttons, so the two
            // orders must match.
            for (std::size_t i = 0; i < buttons_.size(); ++i) {
                const ColourButton& b = buttons_[i];
                if (b.handle() != item->hwndItem) continue;
                b.paint(*item, fonts_->of(b.design().font), colorRef(palette_.buttons[i].text),
                        colorRef(palette_.buttons[i].back), palette_.focusFollowsCues);
            }
            // TRUE for every WM_DRAWITEM, whether or not a button matched.
            return TRUE;
        }
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) == notice_.handle()) {
                return reinterpret_cast<LRESULT>(
                    notice_.colour(reinterpret_cast<HDC>(wParam), palette_.notice));
            }
            return reinterpret_cast<LRESULT>(
                colourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(hwnd_, &client);
            // The whole client area gets the window brush; returning 1 tells Windows the
            // background is done.
            FillRect(reinterpret_cast<HDC>(wParam), &client, windowBrush_);
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            // Only the design's lines are drawn here; the controls paint themselves.
            paintLines(dc);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_SETTINGCHANGE:
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:  // a contrast theme may come with it
            refreshColours();
            return std::nullopt;  // the default handling follows
        default:
            return std::nullopt;
    }
}

// The focus is kept over deactivation: the control that had it gets it back.
std::optional<LRESULT> Form1Window::handleFocus(UINT message, WPARAM wParam) {
    if (message != WM_ACTIVATE) return std::nullopt;
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // Only a child of this window is kept; focus elsewhere leaves nothing to restore.
        savedFocus_ = focus != nullptr && IsChild(hwnd_, focus) ? focus : nullptr;
        return 0;
    }
    // With nothing saved, the default handling places the focus.
    if (savedFocus_ == nullptr) return std::nullopt;
    restoreFocus();
    return 0;
}

std::optional<LRESULT> Form1Window::handleDpi(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDPISCALEDSIZE) {
        // Windows asks the size before a DPI change. The answer is the design's frame at the new
        // DPI, so the window is sized from the design rather than by ratio.
        const RECT frame = frameFor(static_cast<UINT>(wParam));
        auto* size = reinterpret_cast<SIZE*>(lParam);
        size->cx = frame.right - frame.left;
        size->cy = frame.bottom - frame.top;
        return TRUE;
    }
    if (message == WM_DPICHANGED) {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Placed where Windows suggests first; applyDpi then sets the exact size and keeps that
        // place. The new DPI is in wParam's high word.
        applyDpi(HIWORD(wParam));
        return 0;
    }
    return std::nullopt;
}

// The window's close, and the end of the user's session.
std::optional<LRESULT> Form1Window::handleEnd(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_CLOSE:
            // The user's close; the question's own loop may see the window destroyed.
            if (!closeQuestion_->allowsClose(hwnd_, CloseQuestion::Closing::ByUser) ||
                hwnd_ == nullptr) {
                return 0;
            }
            return std::nullopt;  // the default handling destroys the window
        case WM_QUERYENDSESSION:
            // The session may yet go on: what is recorded is put on the disk, nothing ended.
            session_.flushJournal();
            // TRUE lets the session end.
            return TRUE;
        case WM_ENDSESSION:
            // The process may be ended as soon as this returns, and this may come inside a
            // modal loop (the Save dialog, a message box, a menu) whose caller would go on
            // with a destroyed window. So the journal is finished (the settings keep the
            // window's place on this message too), the sender is answered, and the process
            // ends here, with nothing run after.
            if (wParam != FALSE) {
                session_.endSession();
                ReplyMessage(0);
                TerminateProcess(GetCurrentProcess(), 0);
                ExitProcess(0);  // not reached
            }
            return 0;
        case WM_DESTROY:
            // The ticks stop before the session ends, and the quit message ends the message loop.
            ticks_.detach();
            session_.endSession();
            PostQuitMessage(0);
            return 0;
        default:
            return std::nullopt;
    }
}

}  // namespace tavimor
