/*
 * Finds this program's stopwatch windows on the desktop and picks the one with the highest start
 * mark. It sends that window the command's name in a WM_COPYDATA message, bounded in all by
 * Remote::kAnswerTimeoutMs, and turns the answer or the failure into a Remote::Delivery.
 * sendToOpenWindow hands that delivery to Remote::report. finishRemoteCommand writes the report's
 * text to the caller's stream, or else to the debugger's output.
 */
#include "app/CommandSender.h"

#include <windows.h>

#include <cwchar>
#include <string_view>
#include <vector>

#include "WideText.h"
#include "WindowsError.h"
#include "app/CommandReceiver.h"
#include "app/StandardStreams.h"
#include "text/Catalogue.h"
#include "window/Form1Window.h"

namespace tavimor {

namespace {

using Result = Remote::Delivery::Result;

struct OpenWindow {
    HWND handle;
    unsigned long long started;  // 0: not marked yet, the oldest
};

BOOL CALLBACK collectWindow(HWND window, LPARAM found) {
    wchar_t className[64] = {};
    if (GetClassNameW(window, className, 64) != 0 &&
        std::wcscmp(className, Form1Window::kClassName) == 0) {
        reinterpret_cast<std::vector<OpenWindow>*>(found)->push_back(
            {window, CommandReceiver::startOf(window)});
    }
    // Returning TRUE keeps EnumWindows going, so every top-level window is checked.
    return TRUE;
}

Remote::Delivery deliver(RemoteCommand command) {
    const ULONGLONG begun = GetTickCount64();
    Remote::Delivery delivery;
    // The top-level windows of this thread's desktop: of this session, never another's.
    std::vector<OpenWindow> windows;
    EnumWindows(&collectWindow, reinterpret_cast<LPARAM>(&windows));
    // With no window found, the delivery is returned as it was constructed, with no result set
    // here.
    if (windows.empty()) return delivery;
    // Only a strictly greater mark replaces the choice, so a tie keeps the window enumerated first
    // and an unmarked window (0) loses to any marked one; marks 0, 900 and 400 pick 900.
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
    // The name goes without a terminating zero; cbData is its length in bytes, which the receiver
    // checks against its longest name.
    data.cbData = static_cast<DWORD>(name.size());
    data.lpData = const_cast<char*>(name.data());
    // The time spent enumerating comes out of the budget, and a spent budget still leaves 1 ms
    // rather than 0; for example, 150 ms spent of 2000 leaves 1850.
    const ULONGLONG spent = GetTickCount64() - begun;
    const UINT remaining = spent >= static_cast<ULONGLONG>(Remote::kAnswerTimeoutMs)
                               ? 1
                               : static_cast<UINT>(Remote::kAnswerTimeoutMs - spent);
    DWORD_PTR answer = 0;
    // Cleared first so that a failure that sets no error (a hung window) can be told apart from
    // one that does.
    SetLastError(ERROR_SUCCESS);
    if (SendMessageTimeoutW(last->handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT, remaining, &answer) == 0) {
        const DWORD error = GetLastError();
        if (error == ERROR_TIMEOUT || error == ERROR_SUCCESS) {
            delivery.result = Result::NoAnswer;  // (a hung window fails with no error)
        } else {
            // A window closed since it was looked up is gone; anything else failed.
            delivery.result = error == ERROR_INVALID_WINDOW_HANDLE ? Result::Gone : Result::Failed;
            delivery.detail = windowsError(error).message();
        }
        return delivery;
    }
    // Any other answer, including the 0 of a window that did not take the message, counts as
    // Failed.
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
    // An empty text writes nothing but still gives the status.
    if (report.text.empty()) return report.exitStatus;
    const DWORD stream = report.toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    // The debugger's output takes wide text, so the UTF-8 is converted for it.
    if (!writeToCaller(stream, report.text)) OutputDebugStringW(toWide(report.text).c_str());
    return report.exitStatus;
}

}  // namespace tavimor
