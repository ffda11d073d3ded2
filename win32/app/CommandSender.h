#pragma once

#include <windows.h>

#include <string>

#include "settings/RemoteCommand.h"

namespace tavimor {

class Form1Window;

// The commands of RemoteCommand between processes of one desktop: "tavimor.exe --split" finds
// the open stopwatch windows by their class on its own desktop (so in its own session), and
// sends the one started last a WM_COPYDATA message naming the command; that window presses the
// button, as a key press does, and answers what became of it.
//
// Windows lets no process of a lower integrity level send WM_COPYDATA to the window (UIPI),
// and the window does not open it wider. A message that is not exactly one command's name, in
// a message of this program's kind, is ignored.

// Sends the command to the window started last and says what became of it, within
// Remote::kAnswerTimeoutMs in all. `program` names the program in the report's line.
Remote::Report sendToOpenWindow(RemoteCommand command, const std::string& program);

// Writes the report's line where the caller can read it (a redirection, a pipe, its console)
// or, with none, to the debugger's output; gives the status to end with. No box: a jump list's
// task has nobody to click one away.
int finishRemoteCommand(const Remote::Report& report);

// Takes the commands in a window from its creation until it is destroyed or this is let go
// of, and marks the window's start, by which the senders choose the one started last.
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

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT receive(const COPYDATASTRUCT& data);

    Form1Window& window_;
    HWND hwnd_;
};

}  // namespace tavimor
