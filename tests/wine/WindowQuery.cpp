// Asks Windows, from inside the Wine prefix, what the end-to-end tests cannot see from X:
//
//   window-query window TITLE   the top-level window's style bits, client size, DPI, place
//                               and whether it stays on top: "style=0x... client=WxH dpi=N
//                               minimize=0|1 maximize=0|1 sizable=0|1 sysmenu=0|1
//                               place=X,Y topmost=0|1" (place: the frame's top-left corner)
//   window-query line TITLE     the text of the window's single-line edit box (the display
//                               line), as a screen reader reads it (WM_GETTEXT), in UTF-8
//   window-query clipboard      the clipboard's Unicode text as UTF-8, byte for byte (CR LF
//                               kept); nothing when it holds no text
//   window-query clear          empties the clipboard
//   window-query boxes TITLE    the number of shown message boxes of that title
//   window-query notice TITLE   the text of the window's journal notice (its child 199) in
//                               UTF-8; exit status 1 while it is not shown
//   window-query menu           whether a pop-up menu is shown (exit status 0) or not (1)
//   window-query menu-items     the shown pop-up menu's item texts in UTF-8, one a line
//                               (separators as empty lines); exit status 1 without a menu
//   window-query syscommand TITLE COMMAND [LPARAM]
//                               posts WM_SYSCOMMAND with COMMAND (decimal or 0x...), as
//                               choosing an item of the window's system menu does
//                               (0xF100 32: SC_KEYMENU with a space opens that menu, as
//                               Alt+Space does)
//   window-query topmost-probe  whether this Wine makes a window with an owned pop-up (as a
//                               tooltip control is) topmost: "yes" or "no" (Wine 8.0
//                               leaves it below its pop-up, not topmost)
//   window-query other-window SECONDS
//                               shows a window titled "Other" for SECONDS, as another
//                               program's window to give the focus to; prints each key
//                               that goes down in it ("key 0x53")
//   window-query hold-key COMBINATION SECONDS
//                               holds a global key ("Ctrl+Alt+Z") as another program would
//                               (RegisterHotKey); prints "held" or "refused ERROR", then
//                               keeps it for SECONDS
//   window-query invoke TITLE CAPTION
//                               does what an assistive tool does to the window's shown
//                               button of that caption: its default action (BM_CLICK)
//   window-query send TITLE MESSAGE WPARAM LPARAM
//                               sends the window a message (numbers, 0x... for hex) as the
//                               system would and prints what it returned
//   window-query copydata TITLE KIND TEXT
//                               sends the window WM_COPYDATA of that kind (dwData, a number)
//                               carrying TEXT's UTF-8 bytes, no terminating zero ("" for
//                               none), as another program would; prints what it returned
//   window-query show TITLE minimize|restore
//                               minimises or restores the window
//   window-query ticking TITLE  whether the window's ticks run now (its property
//                               "Tavimor.Ticking"): "1" or "0"
//   window-query ticks TITLE MS watches the display line for MS milliseconds and prints the
//                               intervals between its changes: "changes=N polls=... exact=N
//                               mean=... sd=... min=... p5=... median=... p95=... max=..."
//                               (ms; polls: readings of the line a millisecond; the figures
//                               are of the "exact" intervals, those whose both changes were
//                               seen within a millisecond of the reading before)
//   window-query share PATH     opens the file for reading and writing, as an editor does,
//                               sharing it with everyone; prints its size
//   window-query delete PATH    deletes the file, as Explorer does
//
// Exit status 1 when the window or the clipboard cannot be reached.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "WideText.h"
#include "settings/Settings.h"

using namespace tavimor;

namespace {

int describeWindow(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (window == nullptr) return 1;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    RECT client{};
    GetClientRect(window, &client);
    RECT frame{};
    GetWindowRect(window, &frame);
    std::printf(
        "style=0x%08lx client=%ldx%ld dpi=%u minimize=%d maximize=%d sizable=%d sysmenu=%d "
        "place=%ld,%ld topmost=%d\n",
        static_cast<unsigned long>(style), client.right, client.bottom, GetDpiForWindow(window),
        (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0, (style & WS_THICKFRAME) != 0,
        (style & WS_SYSMENU) != 0, frame.left, frame.top, (exStyle & WS_EX_TOPMOST) != 0);
    return 0;
}

BOOL CALLBACK findLine(HWND child, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (_wcsicmp(className, L"Edit") == 0 &&
        (GetWindowLongPtrW(child, GWL_STYLE) & ES_MULTILINE) == 0) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

HWND lineOf(const wchar_t* title);

int printLine(const wchar_t* title) {
    HWND line = lineOf(title);
    if (line == nullptr) return 1;
    wchar_t text[512] = {};
    SendMessageW(line, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    const std::string utf8 = toUtf8(text);
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}

bool openClipboard() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(20);
    }
    return false;
}

int printClipboard() {
    if (!openClipboard()) return 1;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = toUtf8(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int clearClipboard() {
    if (!openClipboard()) return 1;
    EmptyClipboard();
    CloseClipboard();
    return 0;
}

// The shown windows of one class and text, among the top-level windows or a window's children.
struct WindowSearch {
    const wchar_t* className;
    const wchar_t* text;
    std::vector<HWND> found;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<WindowSearch*>(search);
    wchar_t className[16] = {};
    wchar_t text[64] = {};
    GetClassNameW(window, className, 16);
    GetWindowTextW(window, text, 64);
    if (_wcsicmp(className, wanted->className) == 0 && IsWindowVisible(window) &&
        std::wcscmp(text, wanted->text) == 0) {
        wanted->found.push_back(window);
    }
    return TRUE;
}

int countBoxes(const wchar_t* title) {
    WindowSearch search{L"#32770", title, {}};  // the message boxes' window class
    EnumWindows(&collectWindow, reinterpret_cast<LPARAM>(&search));
    std::printf("%zu\n", search.found.size());
    return 0;
}

int printNotice(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    HWND notice = window != nullptr ? GetDlgItem(window, 199) : nullptr;
    if (notice == nullptr || !IsWindowVisible(notice)) return 1;
    wchar_t text[512] = {};
    GetWindowTextW(notice, text, 512);
    const std::string utf8 = toUtf8(text);
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}

int invokeButton(const wchar_t* title, const wchar_t* caption) {
    HWND window = FindWindowW(nullptr, title);
    WindowSearch search{L"Button", caption, {}};
    if (window != nullptr) {
        EnumChildWindows(window, &collectWindow, reinterpret_cast<LPARAM>(&search));
    }
    if (search.found.empty()) return 1;
    SendMessageW(search.found.front(), BM_CLICK, 0, 0);
    return 0;
}

int printMenuItems() {
    HWND window = FindWindowW(L"#32768", nullptr);  // the pop-up menus' window class
    if (window == nullptr || !IsWindowVisible(window)) return 1;
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    if (menu == nullptr) return 1;
    std::string lines;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        lines += toUtf8(text) + "\n";
    }
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    return 0;
}

int postSystemCommand(const wchar_t* title, const wchar_t* command, const wchar_t* parameter) {
    HWND window = FindWindowW(nullptr, title);
    if (window == nullptr) return 1;
    const WPARAM value = std::wcstoul(command, nullptr, 0);
    const LPARAM extra = parameter != nullptr ? std::wcstol(parameter, nullptr, 0) : 0;
    return PostMessageW(window, WM_SYSCOMMAND, value, extra) != 0 ? 0 : 1;
}

int probeTopmost() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TopmostProbe";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"TopmostProbe", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    HWND popup = CreateWindowExW(WS_EX_TOPMOST, L"TopmostProbe", L"", WS_POPUP, 0, 0, 10, 10,
                                 window, nullptr, windowClass.hInstance, nullptr);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const bool topmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    DestroyWindow(popup);
    DestroyWindow(window);
    std::printf("%s\n", topmost ? "yes" : "no");
    return 0;
}

LRESULT CALLBACK otherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        std::printf("key 0x%02x\n", static_cast<unsigned>(wParam));
        std::fflush(stdout);
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

int showOtherWindow(const wchar_t* seconds) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = otherWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"OtherWindow";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, L"OtherWindow", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 420, 320,
                        200, 120, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return 1;
    SetTimer(window, 1, static_cast<UINT>(std::wcstoul(seconds, nullptr, 10) * 1000), nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) DestroyWindow(window);
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

int holdKey(const wchar_t* combinationText, const wchar_t* seconds) {
    const auto combination = parseKeyCombination(toUtf8(combinationText));
    if (!combination) return 2;
    UINT modifiers = MOD_NOREPEAT;
    if (combination->control) modifiers |= MOD_CONTROL;
    if (combination->alt) modifiers |= MOD_ALT;
    if (combination->shift) modifiers |= MOD_SHIFT;
    if (combination->super) modifiers |= MOD_WIN;
    if (RegisterHotKey(nullptr, 1, modifiers, static_cast<UINT>(combination->key)) == 0) {
        std::printf("refused %lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(seconds, nullptr, 10) * 1000));
    UnregisterHotKey(nullptr, 1);
    return 0;
}

HWND lineOf(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    HWND line = nullptr;
    if (window != nullptr) EnumChildWindows(window, &findLine, reinterpret_cast<LPARAM>(&line));
    return line;
}

int sendMessage(const wchar_t* title, const wchar_t* message, const wchar_t* wParam,
                const wchar_t* lParam) {
    HWND window = FindWindowW(nullptr, title);
    if (window == nullptr) return 1;
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, static_cast<UINT>(std::wcstoul(message, nullptr, 0)),
                            static_cast<WPARAM>(std::wcstoull(wParam, nullptr, 0)),
                            static_cast<LPARAM>(std::wcstoll(lParam, nullptr, 0)), SMTO_NORMAL,
                            20000, &result) == 0) {
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(result));
    return 0;
}

int sendCopyData(const wchar_t* title, const wchar_t* kind, const wchar_t* text) {
    HWND window = FindWindowW(nullptr, title);
    if (window == nullptr) return 1;
    std::string bytes = toUtf8(text);
    COPYDATASTRUCT data{};
    data.dwData = static_cast<ULONG_PTR>(std::wcstoull(kind, nullptr, 0));
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = bytes.empty() ? nullptr : bytes.data();
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                            20000, &result) == 0) {
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(result));
    return 0;
}

int showWindow(const wchar_t* title, const wchar_t* how) {
    HWND window = FindWindowW(nullptr, title);
    if (window == nullptr) return 1;
    ShowWindow(window, std::wcscmp(how, L"minimize") == 0 ? SW_MINIMIZE : SW_RESTORE);
    return 0;
}

int printTicking(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    if (window == nullptr) return 1;
    std::printf("%d\n", GetPropW(window, L"Tavimor.Ticking") != nullptr ? 1 : 0);
    return 0;
}

// The intervals between the display line's changes, read as fast as the window answers.
int watchTicks(const wchar_t* title, const wchar_t* milliseconds) {
    HWND line = lineOf(title);
    if (line == nullptr) return 1;
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const double countsPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    const double length = std::wcstod(milliseconds, nullptr);
    // A change happened between the reading before and the one that saw it: an interval is
    // known closely only where both its changes were, the watcher not held up by a busy
    // machine in between.
    constexpr double kExactMs = 1.0;
    struct Change {
        double at;
        bool exact;
    };
    std::wstring last;
    std::vector<Change> changes;
    std::size_t polls = 0;
    double previous = 0.0;
    for (;;) {
        wchar_t text[128] = {};
        DWORD_PTR copied = 0;
        if (SendMessageTimeoutW(line, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                                1000, &copied) == 0) {
            return 1;
        }
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        const double at = static_cast<double>(now.QuadPart - start.QuadPart) / countsPerMs;
        if (!last.empty() && last != text) changes.push_back({at, at - previous <= kExactMs});
        last = text;
        previous = at;
        ++polls;
        if (at > length) break;
    }
    std::vector<double> intervals;
    for (std::size_t i = 1; i < changes.size(); ++i) {
        if (changes[i].exact && changes[i - 1].exact) {
            intervals.push_back(changes[i].at - changes[i - 1].at);
        }
    }
    const double pollsPerMs = static_cast<double>(polls) / length;
    if (intervals.empty()) {
        std::printf("changes=%zu polls=%.1f exact=0\n", changes.size(), pollsPerMs);
        return 0;
    }
    double sum = 0.0;
    for (const double interval : intervals) sum += interval;
    const double mean = sum / static_cast<double>(intervals.size());
    double squares = 0.0;
    for (const double interval : intervals) squares += (interval - mean) * (interval - mean);
    std::sort(intervals.begin(), intervals.end());
    const auto at = [&](double fraction) {
        return intervals[static_cast<std::size_t>(fraction *
                                                  static_cast<double>(intervals.size() - 1))];
    };
    std::printf(
        "changes=%zu polls=%.1f exact=%zu mean=%.2f sd=%.2f min=%.2f p5=%.2f median=%.2f "
        "p95=%.2f max=%.2f\n",
        changes.size(), pollsPerMs, intervals.size(), mean,
        std::sqrt(squares / static_cast<double>(intervals.size())), intervals.front(), at(0.05),
        at(0.5), at(0.95), intervals.back());
    return 0;
}

int openShared(const wchar_t* path) {
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("error %lu\n", GetLastError());
        return 1;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    std::printf("%lld\n", static_cast<long long>(size.QuadPart));
    CloseHandle(file);
    return 0;
}

int deleteFile(const wchar_t* path) {
    if (DeleteFileW(path)) return 0;
    std::printf("error %lu\n", GetLastError());
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc == 3 && std::wcscmp(argv[1], L"window") == 0) return describeWindow(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"line") == 0) return printLine(argv[2]);
    if (argc == 2 && std::wcscmp(argv[1], L"clipboard") == 0) return printClipboard();
    if (argc == 2 && std::wcscmp(argv[1], L"clear") == 0) return clearClipboard();
    if (argc == 3 && std::wcscmp(argv[1], L"boxes") == 0) return countBoxes(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"notice") == 0) return printNotice(argv[2]);
    if (argc == 2 && std::wcscmp(argv[1], L"menu") == 0) {
        HWND menu = FindWindowW(L"#32768", nullptr);  // the pop-up menus' window class
        return menu != nullptr && IsWindowVisible(menu) ? 0 : 1;
    }
    if (argc == 2 && std::wcscmp(argv[1], L"menu-items") == 0) return printMenuItems();
    if (argc == 4 && std::wcscmp(argv[1], L"invoke") == 0) return invokeButton(argv[2], argv[3]);
    if ((argc == 4 || argc == 5) && std::wcscmp(argv[1], L"syscommand") == 0) {
        return postSystemCommand(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    }
    if (argc == 2 && std::wcscmp(argv[1], L"topmost-probe") == 0) return probeTopmost();
    if (argc == 3 && std::wcscmp(argv[1], L"other-window") == 0) return showOtherWindow(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"hold-key") == 0) return holdKey(argv[2], argv[3]);
    if (argc == 6 && std::wcscmp(argv[1], L"send") == 0) {
        return sendMessage(argv[2], argv[3], argv[4], argv[5]);
    }
    if (argc == 5 && std::wcscmp(argv[1], L"copydata") == 0) {
        return sendCopyData(argv[2], argv[3], argv[4]);
    }
    if (argc == 4 && std::wcscmp(argv[1], L"show") == 0) return showWindow(argv[2], argv[3]);
    if (argc == 3 && std::wcscmp(argv[1], L"ticking") == 0) return printTicking(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"ticks") == 0) return watchTicks(argv[2], argv[3]);
    if (argc == 3 && std::wcscmp(argv[1], L"share") == 0) return openShared(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"delete") == 0) return deleteFile(argv[2]);
    std::fprintf(stderr,
                 "usage: window-query window TITLE | line TITLE | clipboard | clear | "
                 "boxes TITLE | notice TITLE | menu | menu-items | invoke TITLE CAPTION | "
                 "syscommand TITLE COMMAND [LPARAM] | topmost-probe | other-window SECONDS | "
                 "hold-key COMBINATION SECONDS | send TITLE MESSAGE WPARAM LPARAM | "
                 "copydata TITLE KIND TEXT | show TITLE minimize|restore | ticks TITLE MS | share "
                 "PATH | delete PATH\n");
    return 2;
}
