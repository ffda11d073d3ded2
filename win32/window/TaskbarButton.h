#pragma once

#include <windows.h>

#include <array>

struct ITaskbarList3;

namespace tavimor {

class Form1Window;

// What the window's taskbar button offers beside the window, where the shell has it:
// - a thumbnail toolbar of two buttons that show what the window shows in the same places:
//   Start or Stopp, ZwischenZeit or clear; a click presses the shown button, as its key does;
// - an overlay icon on the taskbar button while a run is on (Form1State::running);
// - the jump list's tasks, one for each launcher command of Remote::kCommands (Start, Split
//   Time, Stop), which run "tavimor.exe --start" and so on (CommandSender), named and
//   described as the table names them.
// All of it is made once the shell announces the button ("TaskbarButtonCreated"), through COM
// objects created at that time; where the shell has none of them (an older shell, Wine) the
// window goes without. A click on the toolbar reaches the window as WM_COMMAND with
// THBN_CLICKED and the button's id, which is taken whether or not the toolbar could be shown.
// Made after the window is loaded; let go of before the window.
class TaskbarButton {
public:
    explicit TaskbarButton(Form1Window& window);
    ~TaskbarButton();
    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // The toolbar buttons' ids: the upper place (Start, Stopp) and the lower (ZwischenZeit,
    // clear).
    static constexpr UINT kStartStoppId = 1;
    static constexpr UINT kZwischenZeitClearId = 2;

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    void buttonCreated();
    void follow();  // the toolbar and the overlay after a button was shown or hidden
    void clicked(UINT id);

    Form1Window& window_;
    HWND hwnd_;
    UINT buttonCreatedMessage_ = 0;
    ITaskbarList3* taskbar_ = nullptr;
    bool toolbarAdded_ = false;
    bool overlaid_ = false;
    std::array<HICON, 5> icons_{};  // Start, Stopp, ZwischenZeit, clear, the overlay
};

}  // namespace tavimor
