#pragma once

#include <windows.h>

namespace tavimor {

class Form1Window;

// The receiver of the commands of other processes (RemoteCommand; sent by CommandSender): takes
// them in a window from its creation until it is destroyed or this is let go of, and marks the
// window's start, by which the senders choose the one started last. A command is a WM_COPYDATA
// message of kMessageKind naming the command; the window presses the button, as a key press
// does, or continues the run it offers (Continue), and answers what became of it: kNotShown
// where the button is hidden or no run is offered.
//
// Windows lets no process of a lower integrity level send WM_COPYDATA to the window (UIPI),
// and the window does not open it wider. A message that is not exactly one command's name, in
// a message of this program's kind, is ignored.
class CommandReceiver {
public:
    explicit CommandReceiver(Form1Window& window);
    ~CommandReceiver();
    CommandReceiver(const CommandReceiver&) = delete;
    CommandReceiver& operator=(const CommandReceiver&) = delete;

    // The value of COPYDATASTRUCT::dwData of a command, and the window's answers.
    static constexpr ULONG_PTR kMessageKind = 0x54564D52;  // "TVMR"
    static constexpr LRESULT kActed = 1;
    static constexpr LRESULT kNotShown = 2;

    // The start mark of an open window, as the performance counter read it (the same in every
    // process); 0 for a window not marked yet, which counts as the oldest.
    static unsigned long long startOf(HWND window);

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT receive(const COPYDATASTRUCT& data);

    Form1Window& window_;
    HWND hwnd_;
};

}  // namespace tavimor
