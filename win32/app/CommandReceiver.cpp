/*
 * Lets other processes send commands to the stopwatch window. The constructor marks the window
 * with the performance counter's reading, split across two window properties, and subclasses it so
 * that WM_COPYDATA reaches receive. receive checks the message's kind and length, turns the bytes
 * into a command with Remote::fromMethodName, and has Remote::carryOut act on the window's
 * session. It answers kActed or kNotShown, or 0 for a message it does not take. startOf reads the
 * two properties back for a sender in any process, and the subclass and the properties are removed
 * at WM_NCDESTROY or in the destructor, whichever comes first.
 */
#include "app/CommandReceiver.h"

// commctrl.h builds on windows.h.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <optional>

#include "settings/RemoteCommand.h"
#include "window/Form1Window.h"

namespace tavimor {

namespace {

// The window's start mark, in two halves, so that a 32-bit window property holds it too.
constexpr wchar_t kStartedHigh[] = L"Tavimor.StartedHigh";
constexpr wchar_t kStartedLow[] = L"Tavimor.StartedLow";
// Has the same value as kMessageKind, and tells SetWindowSubclass and RemoveWindowSubclass which
// subclass this is.
constexpr UINT_PTR kSubclassId = 0x54564D52;
// The longest command name a message may carry: the table's longest.
constexpr DWORD kLongestName = static_cast<DWORD>(Remote::longestMethodName());

}  // namespace

unsigned long long CommandReceiver::startOf(HWND window) {
    // GetPropW gives 0 for a property that is absent, so an unmarked window reads as 0; for
    // example, a high half of 0x1 and a low half of 0x2 give 0x100000002.
    const auto half = [window](const wchar_t* name) {
        return static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetPropW(window, name)) &
                                               0xFFFFFFFFu);
    };
    return (half(kStartedHigh) << 32) | half(kStartedLow);
}

CommandReceiver::CommandReceiver(Form1Window& window) : window_(window), hwnd_(window.handle()) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const auto started = static_cast<unsigned long long>(now.QuadPart);
    // Each half is stored as a pointer-sized value holding at most 32 bits; a reading of
    // 0x0000000500000007 is stored as 5 and 7.
    SetPropW(hwnd_, kStartedHigh, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(started >> 32)));
    SetPropW(hwnd_, kStartedLow,
             reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(started & 0xFFFFFFFFu)));
    SetWindowSubclass(hwnd_, &CommandReceiver::subclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

CommandReceiver::~CommandReceiver() {
    // Once WM_NCDESTROY has removed the subclass and the properties, the handle is no longer a
    // window and there is nothing left to undo.
    if (!IsWindow(hwnd_)) return;
    RemoveWindowSubclass(hwnd_, &CommandReceiver::subclassProc, kSubclassId);
    RemovePropW(hwnd_, kStartedHigh);
    RemovePropW(hwnd_, kStartedLow);
}

LRESULT CALLBACK CommandReceiver::subclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    // A WM_COPYDATA with lParam 0 is not dereferenced; it goes on to the default handling.
    if (message == WM_COPYDATA && lParam != 0) {
        return reinterpret_cast<CommandReceiver*>(self)->receive(
            *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    }
    // WM_NCDESTROY is the window's last message: removing the subclass here keeps `self` from
    // being called after the window is gone.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, &CommandReceiver::subclassProc, kSubclassId);
        RemovePropW(hwnd, kStartedHigh);
        RemovePropW(hwnd, kStartedLow);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CommandReceiver::receive(const COPYDATASTRUCT& data) {
    // Checked as the command line is; anything else is ignored, answered as not understood.
    if (data.dwData != kMessageKind || data.lpData == nullptr || data.cbData == 0 ||
        data.cbData > kLongestName) {
        // The length is checked before any byte is read, so a name longer than the table's longest
        // never reaches fromMethodName; the sender takes 0 as Failed.
        return 0;
    }
    const std::optional<RemoteCommand> command =
        Remote::fromMethodName({static_cast<const char*>(data.lpData), data.cbData});
    if (!command) return 0;
    // When carryOut returns false, the answer is kNotShown.
    return Remote::carryOut(*command, window_.session()) ? kActed : kNotShown;
}

}  // namespace tavimor
