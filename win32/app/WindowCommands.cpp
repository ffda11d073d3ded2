/*
 * Holds both ends of the commands between processes. The sending half enumerates the stopwatch
 * windows, picks the one with the latest start mark, and sends it the command's name by
 * WM_COPYDATA within Remote::kAnswerTimeoutMs. The receiving half, CommandReceiver, marks its
 * window with the performance counter in two properties, subclasses it, and presses the command's
 * button when a valid name arrives. The two halves share the property names, kMessageKind and the
 * answers kActed and kNotShown, and these are what connect a sender to a window in another
 * process.
 */
#include "app/WindowCommands.h"

// commctrl.h builds on windows.h.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cwchar>
#include <string_view>
#include <vector>

#include "WideText.h"
#include "WindowsError.h"
#include "app/StandardStreams.h"
#include "text/Catalogue.h"
#include "window/Form1Window.h"

namespace tavimor {

namespace {

using Result = Remote::Delivery::Result;

// The window's start, as the performance counter read it (the same in every process), in two
// halves, so that a 32-bit window property holds it too.
constexpr wchar_t kStartedHigh[] = L"Tavimor.StartedHigh";
constexpr wchar_t kStartedLow[] = L"Tavimor.StartedLow";
// Has the same value as kMessageKind, and names this subclass to SetWindowSubclass and
// RemoveWindowSubclass.
constexpr UINT_PTR kSubclassId = 0x54564D52;
// The longest command name a message may carry.
constexpr DWORD kLongestName = 16;

struct OpenWindow {
    HWND handle;
    unsigned long long started;  // 0: not marked yet, the oldest
};

// A missing property reads as 0, so an unmarked window counts as the oldest; halves of 0x1 and 0x2
// give 0x100000002.
unsigned long long startOf(HWND window) {
    const auto half = [window](const wchar_t* name) {
        return static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetPropW(window, name)) &
                                               0xFFFFFFFFu);
    };
    return (half(kStartedHigh) << 32) | half(kStartedLow);
}

BOOL CALLBACK collectWindow(HWND window, LPARAM found) {
    wchar_t className[64] = {};
    if (GetClassNameW(window, className, 64) != 0 &&
        std::wcscmp(className, Form1Window::kClassName) == 0) {
        reinterpret_cast<std::vector<OpenWindow>*>(found)->push_back({window, startOf(window)});
    }
    // Returning TRUE lets EnumWindows visit every top-level window.
    return TRUE;
}

Remote::Delivery deliver(RemoteCommand command) {
    const ULONGLONG begun = GetTickCount64();
    Remote::Delivery delivery;
    // The top-level windows of this thread's desktop: of this session, never another's.
    std::vector<OpenWindow> windows;
    EnumWindows(&collectWindow, reinterpret_cast<LPARAM>(&windows));
    // With no window found, the delivery is returned as constructed.
    if (windows.empty()) return delivery;
    // Only a strictly greater mark replaces the choice, so ties keep the first enumerated; marks
    // 0, 900 and 400 choose 900.
    const OpenWindow* last = &windows.front();
    for (const OpenWindow& w : windows) {
        if (w.started > last->started) last = &w;
    }
    delivery.windows = static_cast<int>(windows.size());
    DWORD process = 0;
    GetWindowThreadProcessId(last->handle, &process);
    delivery.processId = process;

    const std::string_view name = Remote::methodName(command);
    COPYDATASTRUCT data{};
    data.dwData = CommandReceiver::kMessageKind;
    // The name is sent without a terminating zero, so cbData is exactly its length in bytes.
    data.cbData = static_cast<DWORD>(name.size());
    data.lpData = const_cast<char*>(name.data());
    // The enumeration's time is subtracted from the budget, and at least 1 ms is always left.
    const ULONGLONG spent = GetTickCount64() - begun;
    const UINT remaining = spent >= static_cast<ULONGLONG>(Remote::kAnswerTimeoutMs)
                               ? 1
                               : static_cast<UINT>(Remote::kAnswerTimeoutMs - spent);
    DWORD_PTR answer = 0;
    // Cleared so that a failure that sets no error, as a hung window's does, is told as NoAnswer.
    SetLastError(ERROR_SUCCESS);
    if (SendMessageTimeoutW(last->handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT, remaining, &answer) == 0) {
        const DWORD error = GetLastError();
        if (error == ERROR_TIMEOUT || error == ERROR_SUCCESS) {
            delivery.result = Result::NoAnswer;  // (a hung window fails with no error)
        } else if (error == ERROR_INVALID_WINDOW_HANDLE && delivery.windows == 1) {
            delivery.result = Result::NoWindow;  // the only window closed meanwhile
        } else {
            delivery.result = Result::Failed;
            delivery.detail = windowsError(error).message();
        }
        return delivery;
    }
    // Any answer other than kActed or kNotShown, including 0, becomes Failed.
    if (answer == static_cast<DWORD_PTR>(CommandReceiver::kActed)) {
        delivery.result = Result::Acted;
    } else if (answer == static_cast<DWORD_PTR>(CommandReceiver::kNotShown)) {
        delivery.result = Result::NotShown;
    } else {
        delivery.result = Result::Failed;
        delivery.detail = i18n("the window did not take the command");
    }
    return delivery;
}

}  // namespace

Remote::Report sendToOpenWindow(RemoteCommand command, const std::string& program) {
    return Remote::report(command, deliver(command), program);
}

int finishRemoteCommand(const Remote::Report& report) {
    // An empty text is not written, but the status is still returned.
    if (report.text.empty()) return report.exitStatus;
    const DWORD stream = report.toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    // Falls back to the debugger's output, converted to wide text, where no caller's stream or
    // console takes the line.
    if (!writeToCaller(stream, report.text)) OutputDebugStringW(toWide(report.text).c_str());
    return report.exitStatus;
}

CommandReceiver::CommandReceiver(Form1Window& window) : window_(window), hwnd_(window.handle()) {
    LARGE_INTEGER now{};
    // The counter's reading is the mark, comparable across processes, so the window constructed
    // last has the highest mark.
    QueryPerformanceCounter(&now);
    const auto started = static_cast<unsigned long long>(now.QuadPart);
    SetPropW(hwnd_, kStartedHigh, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(started >> 32)));
    SetPropW(hwnd_, kStartedLow,
             reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(started & 0xFFFFFFFFu)));
    SetWindowSubclass(hwnd_, &CommandReceiver::subclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

CommandReceiver::~CommandReceiver() {
    // After WM_NCDESTROY has already removed the subclass and the properties, the handle is no
    // longer a window.
    if (!IsWindow(hwnd_)) return;
    RemoveWindowSubclass(hwnd_, &CommandReceiver::subclassProc, kSubclassId);
    RemovePropW(hwnd_, kStartedHigh);
    RemovePropW(hwnd_, kStartedLow);
}

LRESULT CALLBACK CommandReceiver::subclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    // With lParam 0 there is no COPYDATASTRUCT to read, so the message goes on to default
    // handling.
    if (message == WM_COPYDATA && lParam != 0) {
        return reinterpret_cast<CommandReceiver*>(self)->receive(
            *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    }
    // WM_NCDESTROY is the window's last message; removing the subclass here stops calls through
    // `self` once the window is gone.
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
        // Checked before any byte is read; the sender takes 0 as Failed.
        return 0;
    }
    const std::optional<RemoteCommand> command =
        Remote::fromMethodName({static_cast<const char*>(data.lpData), data.cbData});
    if (!command) return 0;
    // When press returns false, the answer is kNotShown.
    return window_.press(Remote::button(*command), PressedBy::Command) ? kActed : kNotShown;
}

}  // namespace tavimor
