// Looks at the stopwatch's window from another process, as a screen reader does on Windows
// (MSAA and WinEvents), for the accessibility tests under Wine:
//
//   accessibility-probe names TITLE       each control of the window, in Z order, the controls
//                                         inside one (the notice's buttons) right after it, one
//                                         a line:
//                                         "class|name|value|state|description|shortcut|shown"
//                                         as AccessibleObjectFromWindow reports them
//   accessibility-probe watch TITLE MS    the WinEvents of the window's process for MS
//                                         milliseconds, one a line: "ms event class id text"
//                                         (id: the control's id, or - for none)
//   accessibility-probe focus TITLE       the window's focus: "class id text", "window" for the
//                                         bare window, "none"
//   accessibility-probe bounce TITLE      activates a window of its own for a moment, then the
//                                         stopwatch's window again
//   accessibility-probe press TITLE CAPTION
//                                         an assistive tool's press (BM_CLICK) on the button of
//                                         that caption, shown or hidden (the notice's too)
//   accessibility-probe caret TITLE       the log's insertion point (EM_GETSEL), in characters
//   accessibility-probe origin TITLE      the client area's top left corner on the screen: "X Y"
//   accessibility-probe colours [INDEX=RRGGBB...]
//                                         sets system colours (SetSysColors); prints the
//                                         colours of the indexes given, before the change
//
// Exit status 1 when the window cannot be found.

#include <fcntl.h>
#include <io.h>
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "WideText.h"

using namespace tavimor;

namespace {

DWORD started = 0;

// IAccessible's interface id. (MinGW's libuuid holds no usable copy.)
constexpr GUID kAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

HWND findWindow(const wchar_t* title) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (HWND window = FindWindowW(L"Tavimor.Form1", title)) return window;
        Sleep(100);
    }
    return nullptr;
}

std::string text(BSTR value) {
    if (value == nullptr) return "-";
    std::string result = toUtf8(value);
    SysFreeString(value);
    return result;
}

std::string className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return toUtf8(name);
}

std::string windowText(HWND window) {
    wchar_t buffer[256] = {};
    GetWindowTextW(window, buffer, 256);
    return toUtf8(buffer);
}

std::string controlId(HWND window) {
    const int id = GetDlgCtrlID(window);
    return id != 0 ? std::to_string(id) : "-";
}

// The window's controls in Z order, each followed by the controls inside it.
void addControls(HWND parent, std::vector<HWND>& controls) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
        addControls(child, controls);
    }
}

std::vector<HWND> controlsOf(HWND window) {
    std::vector<HWND> controls;
    addControls(window, controls);
    return controls;
}

int names(const wchar_t* title) {
    HWND window = findWindow(title);
    if (window == nullptr) return 1;
    const std::vector<HWND> children = controlsOf(window);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (HWND child : children) {
        IAccessible* object = nullptr;
        const HRESULT got =
            AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                       reinterpret_cast<void**>(&object));
        if (FAILED(got)) {
            std::printf("%s|error 0x%08lx||||||%d\n", className(child).c_str(),
                        static_cast<unsigned long>(got), IsWindowVisible(child) != 0);
            continue;
        }
        BSTR name = nullptr, value = nullptr, description = nullptr, shortcut = nullptr;
        VARIANT state;
        VariantInit(&state);
        object->get_accName(self, &name);
        object->get_accValue(self, &value);
        object->get_accDescription(self, &description);
        object->get_accKeyboardShortcut(self, &shortcut);
        object->get_accState(self, &state);
        std::printf("%s|%s|%s|0x%lx|%s|%s|%d\n", className(child).c_str(), text(name).c_str(),
                    text(value).c_str(),
                    state.vt == VT_I4 ? static_cast<unsigned long>(state.lVal) : 0ul,
                    text(description).c_str(), text(shortcut).c_str(), IsWindowVisible(child) != 0);
        object->Release();
    }
    return 0;
}

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
    if (window == nullptr) return;
    std::printf("%lu 0x%04lx %s %s %ld %ld %s\n", GetTickCount() - started,
                static_cast<unsigned long>(event), className(window).c_str(),
                controlId(window).c_str(), object, child, windowText(window).c_str());
    std::fflush(stdout);
}

int watch(const wchar_t* title, DWORD milliseconds) {
    HWND window = findWindow(title);
    if (window == nullptr) return 1;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    started = GetTickCount();
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &onEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) return 1;
    std::printf("watching\n");
    std::fflush(stdout);
    while (GetTickCount() - started < milliseconds) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

int focus(const wchar_t* title) {
    HWND window = findWindow(title);
    if (window == nullptr) return 1;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    if (info.hwndFocus == nullptr) {
        std::printf("none\n");
    } else if (info.hwndFocus == window) {
        std::printf("window\n");
    } else {
        std::printf("%s %s %s\n", className(info.hwndFocus).c_str(),
                    controlId(info.hwndFocus).c_str(), windowText(info.hwndFocus).c_str());
    }
    return 0;
}

int bounce(const wchar_t* title) {
    HWND window = findWindow(title);
    if (window == nullptr) return 1;
    HWND other = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    const auto pump = [](DWORD milliseconds) {
        const DWORD until = GetTickCount() + milliseconds;
        while (GetTickCount() < until) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            Sleep(20);
        }
    };
    pump(800);
    std::printf("away: foreground is %s\n",
                GetForegroundWindow() == other ? "the probe" : "another window");
    DestroyWindow(other);
    SetForegroundWindow(window);
    pump(800);
    return 0;
}

int press(const wchar_t* title, const wchar_t* caption) {
    HWND window = findWindow(title);
    if (window == nullptr) return 1;
    for (HWND child : controlsOf(window)) {
        wchar_t buffer[64] = {};
        GetWindowTextW(child, buffer, 64);
        if (className(child) == "Button" && std::wcscmp(buffer, caption) == 0) {
            SendMessageW(child, BM_CLICK, 0, 0);
            return 0;
        }
    }
    return 1;
}

int caret(const wchar_t* title) {
    HWND window = findWindow(title);
    if (window == nullptr) return 1;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (className(child) == "Edit" &&
            (GetWindowLongPtrW(child, GWL_STYLE) & ES_MULTILINE) != 0) {
            DWORD start = 0, end = 0;
            SendMessageW(child, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            std::printf("%lu %lu\n", static_cast<unsigned long>(start),
                        static_cast<unsigned long>(end));
            return 0;
        }
    }
    return 1;
}

int origin(const wchar_t* title) {
    HWND window = findWindow(title);
    if (window == nullptr) return 1;
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    std::printf("%ld %ld\n", corner.x, corner.y);
    return 0;
}

int colours(int count, wchar_t* settings[]) {
    std::vector<INT> indexes;
    std::vector<COLORREF> values;
    for (int i = 0; i < count; ++i) {
        unsigned index = 0, rgb = 0;
        if (std::swscanf(settings[i], L"%u=%x", &index, &rgb) != 2) return 2;
        const COLORREF old = GetSysColor(static_cast<int>(index));
        std::printf("%u=%02x%02x%02x\n", index, GetRValue(old), GetGValue(old), GetBValue(old));
        indexes.push_back(static_cast<INT>(index));
        values.push_back(RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff));
    }
    if (!indexes.empty() &&
        !SetSysColors(static_cast<int>(indexes.size()), indexes.data(), values.data())) {
        return 1;
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc == 3 && std::wcscmp(argv[1], L"names") == 0) return names(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"watch") == 0) {
        return watch(argv[2], static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)));
    }
    if (argc == 3 && std::wcscmp(argv[1], L"focus") == 0) return focus(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"bounce") == 0) return bounce(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"press") == 0) return press(argv[2], argv[3]);
    if (argc == 3 && std::wcscmp(argv[1], L"caret") == 0) return caret(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"origin") == 0) return origin(argv[2]);
    if (argc >= 2 && std::wcscmp(argv[1], L"colours") == 0) return colours(argc - 2, argv + 2);
    std::fprintf(stderr,
                 "usage: accessibility-probe names TITLE | watch TITLE MS | focus TITLE | "
                 "bounce TITLE | press TITLE CAPTION | caret TITLE | origin TITLE | "
                 "colours [INDEX=RRGGBB...]\n");
    return 2;
}
