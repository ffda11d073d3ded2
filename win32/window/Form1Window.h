#pragma once

#include <windows.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "accessibility/RecordAnnouncer.h"
#include "core/Form1Controls.h"
#include "core/Form1State.h"
#include "design/Form1Colours.h"
#include "display/DisplayLine.h"
#include "session/NoticeView.h"
#include "session/WindowSession.h"
#include "window/CloseQuestionBox.h"
#include "window/ColourButton.h"
#include "window/JournalNotice.h"
#include "window/LogBox.h"
#include "window/MouseDownButton.h"
#include "window/TickSource.h"

namespace tavimor {

class Clock;
class LogMenu;
class WindowFonts;

// The stopwatch's window on the Windows API: a fixed-size frame (close box and system menu,
// no minimise or maximise) with its thirteen controls as native controls, laid out from the
// twips of Form1Layout at the window's DPI (and again when the DPI changes). It owns the
// window's session (WindowSession, with the one Form1), hands it the controls' events, and
// carries out its control operations and what it tells the notice and the log menu.
//
// The buttons show the tooltips of Form1Shortcuts, whose letter keys act through
// WindowShortcuts. The log has its context menu (see
// LogMenu). A journal, when set, gets every replacement of the log's text.
//
// For assistive tools: the display line and the log are named "Anzeige" and "Protokoll" by
// a label of no size just before each in the Z order (how Windows names an EDIT); each new
// record is announced once (RecordAnnouncer); the display line stays silent while the watch
// runs (DisplayLine). When the focused button is hidden, the focus goes to the button shown in
// its place, and the focus is kept over deactivation. With the system's high contrast on,
// every part takes the system's colours (Form1Colours), following a change at once.
//
// Timer1's ticks come from a TickSource: evenly spaced at the screen's pace, none while the
// window cannot be seen (minimised, hidden, cloaked, the session locked); the display line
// read meanwhile is brought up to date first.
//
// What becomes of the journal is told in a notice inside the window that takes no focus
// (JournalNotice). A run an earlier session left on is offered there and in the log's menu
// once the look for it, on a thread of its own, ends (WindowSession): the window paints
// meanwhile. Closing the window (WM_CLOSE: the close box, Alt+F4, the system menu) while
// records are not on the disk asks first (CloseQuestionBox); the end of the session does not.
//
// Closing the window destroys it and posts the quit message with status 0. Closing, and the
// end of the user's session (logoff, shutdown), finish the journal first (SessionEnd): a run
// still on leaves its last line in it.
class Form1Window final : public Form1Controls, private NoticeView {
public:
    // Posted to the window to deliver what other threads handed the session (WindowSession;
    // WM_APP + 2 is the tick source's).
    static constexpr UINT kSessionMessage = WM_APP + 1;
    // The window's class, by which other processes find the open stopwatches.
    static constexpr wchar_t kClassName[] = L"Tavimor.Form1";

    explicit Form1Window(Clock& clock);
    ~Form1Window() override;
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    // Creates the window and its controls, hidden; false if Windows refused.
    bool create(HINSTANCE instance, int showCommand);

    // The stopwatch, its journal and the run it may continue.
    WindowSession& session() { return session_; }

    HWND handle() const { return hwnd_; }
    LogMenu& logMenu() { return *logMenu_; }
    JournalNotice& journalNotice() { return notice_; }

    // A press of a button by `way`: runs its handler when the controls' state lets it act
    // (pressButton); returns whether it did.
    bool press(Button which, PressedBy way) { return session_.press(which, way); }
    // What Form1 last set on the controls: which buttons are shown, whether a run is on.
    const Form1State& state() const { return session_.state(); }
    // The session's records, as Form1 made them.
    const Records& records() const { return state().records(); }

    // What runs after a button was shown or hidden (the taskbar button's toolbar follows).
    void setOnButtonShown(std::function<void()> onShown);

    // What sees the window's messages first (its settings, see WindowSettings): true when it
    // handled one, which the window then answers with 0. None when empty.
    void setMessageHook(std::function<bool(UINT, WPARAM, LPARAM)> hook);

    // Form1Controls, on the native controls
    SharedText getText(TextBox box) const override;
    // A new record in Text1 is announced (RecordAnnouncer).
    void setText(TextBox box, const SharedText& text) override;
    // A focused button hidden hands the focus to the one of its place, now or once shown.
    void setVisible(Button button, bool visible) override;
    void setFocus(Button button) override;
    // The tick source runs only while the window can be seen; the display line is quiet meanwhile.
    void setTimerEnabled(bool enabled) override;
    void showForm() override;  // with the show command the program was started with

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The window's messages, by what they concern; each handler answers whether it took the
    // message and, if so, the result.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> handleDrawing(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> handleFocus(UINT message, WPARAM wParam);
    std::optional<LRESULT> handleDpi(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> handleEnd(UINT message, WPARAM wParam);

    // NoticeView
    void journalStopped(const std::string& cause) override { notice_.stopped(cause); }
    void journalKeptAgain() override { notice_.keptAgain(); }
    void runOffered(const std::string& text) override { notice_.offer(text); }
    void runWithdrawn() override { notice_.withdrawOffer(); }
    void inform(const std::string& text) override { notice_.inform(text); }

    void createControls();
    void createTooltips();
    void applyDpi(UINT dpi);  // fonts and places for a DPI
    int scaled(int twips) const;
    void paintLines(HDC dc) const;
    ColourButton& button(Button which);
    HBRUSH colourStatic(HDC dc, HWND control) const;
    void refreshColours();          // from the system's high contrast and colours
    void applyIcons(UINT dpi);      // the window's icons at its DPI
    void restoreFocus();            // on activation
    RECT frameFor(UINT dpi) const;  // the window's size for a DPI

    HWND hwnd_ = nullptr;
    int showCommand_ = SW_SHOWNORMAL;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;

    std::array<ColourButton, 4> buttons_;  // in the order of Form1Layout::kButtons
    MouseDownButton startPress_;
    MouseDownButton zwischenZeitPress_;
    MouseDownButton stoppPress_;
    LogBox Text1;
    DisplayLine Text2;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND text2Name_ = nullptr;  // "Anzeige", names Text2 for assistive tools
    HWND text1Name_ = nullptr;  // "Protokoll", names Text1
    RecordAnnouncer announcer_;
    // When the last record was announced: a notice right after it waits for it to be heard.
    std::optional<std::chrono::steady_clock::time_point> recordAnnounced_;
    JournalNotice notice_;
    HWND savedFocus_ = nullptr;          // the focus when the window was deactivated
    std::optional<Button> focusOwedBy_;  // a hidden button whose place gets the focus
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HWND tooltips_ = nullptr;
    TickSource ticks_;
    std::unique_ptr<LogMenu> logMenu_;
    std::unique_ptr<CloseQuestionBox> closeQuestion_;
    std::function<bool(UINT, WPARAM, LPARAM)> messageHook_;
    std::function<void()> onButtonShown_;

    std::unique_ptr<WindowFonts> fonts_;
    Form1Colours::Palette palette_{};
    HBRUSH windowBrush_ = nullptr;
    HBRUSH text1Brush_ = nullptr;
    HBRUSH text2Brush_ = nullptr;

    WindowSession session_;
};

}  // namespace tavimor
