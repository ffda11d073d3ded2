/*
 * Ties the session's settings to the live window. The constructor places the window, adds two
 * items to its system menu and applies the on-top and global-keys settings. It then hooks the
 * window's messages and the log menu's toggles, so both menus reach the same setOnTop and
 * setGlobalKeys. Each setter changes settings_ first, then an apply step changes the window and
 * sets the system menu's check from settings_. The window's place is stored through settings_ with
 * the monitors listed by currentScreens(). The destructor removes both hooks before releasing the
 * hot keys.
 */
#include "settings/WindowSettings.h"

#include "WideText.h"
#include "window/Form1Window.h"
#include "window/LogMenu.h"
#include "window/ReadingOrder.h"

namespace tavimor {

namespace {

// EnumDisplayMonitors callback: appends the monitor's full rectangle (rcMonitor, not the work
// area) as x, y, width, height to the vector passed through LPARAM. A monitor from 0,0 to
// 1920,1080 gives {0, 0, 1920, 1080}. A monitor whose info cannot be read is skipped, and TRUE
// keeps the enumeration going.
BOOL CALLBACK addScreen(HMONITOR monitor, HDC, LPRECT, LPARAM screens) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info) != 0) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<ScreenRect>*>(screens)->push_back(
            {r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    return TRUE;
}

}  // namespace

std::vector<ScreenRect> currentScreens() {
    std::vector<ScreenRect> screens;
    // With no DC and no clip rectangle, every monitor of the desktop is enumerated; the vector is
    // empty only if none is reported.
    EnumDisplayMonitors(nullptr, nullptr, &addScreen, reinterpret_cast<LPARAM>(&screens));
    return screens;
}

WindowSettings::WindowSettings(Form1Window& window, const CommandLine::Outcome& commandLine,
                               const Report& report)
    : window_(window),
      hwnd_(window.handle()),
      settings_(store_, commandLine, report),
      hotKeys_(window, report) {
    // The order matters: the window is placed before it is shown, and the menu items must exist
    // before the apply steps set their checks.
    placeAtStart();
    addSystemMenuItems();
    applyOnTop();
    applyGlobalKeys();
    // From here each window message meets handleMessage first; a true return makes the window
    // answer 0 and skip its own handling.
    window_.setMessageHook([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return handleMessage(message, wParam, lParam);
    });
    // The list is built each time the log menu asks, so its texts and checks come from settings_
    // and hotKeys_ at that moment, like the system menu's.
    window_.logMenu().setToggles([this] {
        return std::vector<LogMenu::Toggle>{
            {onTopMenuText(), settings_.onTop(), [this] { setOnTop(!settings_.onTop()); }},
            {globalKeysMenuText(settings_.keys(), hotKeys_.held()), settings_.globalKeys(),
             [this] { setGlobalKeys(!settings_.globalKeys()); }},
        };
    });
}

// Both hooks are cleared first, so no later message or menu call reaches this object while its
// members go.
WindowSettings::~WindowSettings() {
    window_.setMessageHook(nullptr);
    window_.logMenu().setToggles(nullptr);
    hotKeys_.unregister();
}

void WindowSettings::placeAtStart() {
    RECT frame{};
    // If the frame cannot be read, the window stays where it was created.
    if (GetWindowRect(hwnd_, &frame) == 0) return;
    // The frame's width and height go with the monitors, so the remembered place is judged against
    // the current arrangement at the window's real size; no result keeps the default place.
    const auto place =
        settings_.positionFor(currentScreens(), frame.right - frame.left, frame.bottom - frame.top);
    if (!place) return;  // where Windows puts it (CW_USEDEFAULT)
    // Only the position changes: the size set for the DPI is kept, and the window is neither
    // reordered nor activated.
    SetWindowPos(hwnd_, nullptr, place->x, place->y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowSettings::rememberPlace() {
    RECT frame{};
    // A minimised window is nowhere a user left it.
    if (IsIconic(hwnd_) || GetWindowRect(hwnd_, &frame) == 0) return;
    // The frame's top-left corner is stored with the arrangement of monitors it was on.
    settings_.rememberPosition(currentScreens(), {frame.left, frame.top});
}

void WindowSettings::addSystemMenuItems() {
    // FALSE gives the window's own copy of the system menu, which may be changed.
    HMENU menu = GetSystemMenu(hwnd_, FALSE);
    if (menu == nullptr) return;
    const std::wstring onTop = toWide(onTopMenuText());
    // No held keys are passed yet; applyGlobalKeys rewrites this item's text once registration has
    // run.
    const std::wstring globalKeys = toWide(globalKeysMenuText(settings_.keys()));
    const auto insert = [menu](UINT type, UINT command, const std::wstring* text) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        // A separator carries no text or state, so only its type and id are set.
        item.fMask = MIIM_FTYPE | MIIM_ID | (text != nullptr ? MIIM_STRING | MIIM_STATE : 0);
        item.fType = type | (text != nullptr ? ReadingOrder::menuItem() : 0);
        item.wID = command;
        item.fState = MFS_UNCHECKED;
        item.dwTypeData = text != nullptr ? const_cast<wchar_t*>(text->c_str()) : nullptr;
        // Before Close, after the window's own items and their separator.
        InsertMenuItemW(menu, SC_CLOSE, FALSE, &item);
    };
    // Each item goes in just before Close, so they end up as on top, global keys, separator, then
    // Close.
    insert(MFT_STRING, kOnTopCommand, &onTop);
    insert(MFT_STRING, kGlobalKeysCommand, &globalKeys);
    insert(MFT_SEPARATOR, 0, nullptr);
}

void WindowSettings::checkSystemMenuItem(UINT command, bool checked) {
    if (HMENU menu = GetSystemMenu(hwnd_, FALSE)) {
        CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

void WindowSettings::setOnTop(bool on) {
    settings_.setOnTop(on);
    applyOnTop();
}

void WindowSettings::setGlobalKeys(bool on) {
    settings_.setGlobalKeys(on);
    applyGlobalKeys();
}

void WindowSettings::applyOnTop() {
    // Only the Z band changes; the flags keep place, size and activation.
    SetWindowPos(hwnd_, settings_.onTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    checkSystemMenuItem(kOnTopCommand, settings_.onTop());
}

void WindowSettings::applyGlobalKeys() {
    if (settings_.globalKeys()) {
        hotKeys_.registerFor(hwnd_, settings_.keys());
    } else {
        hotKeys_.unregister();
    }
    checkSystemMenuItem(kGlobalKeysCommand, settings_.globalKeys());
    if (HMENU menu = GetSystemMenu(hwnd_, FALSE)) {
        // The text is rebuilt from what hotKeys_ actually holds after registering or
        // unregistering.
        const std::wstring text = toWide(globalKeysMenuText(settings_.keys(), hotKeys_.held()));
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        // Only the string is set, leaving the check mark just set above.
        item.fMask = MIIM_STRING;
        item.dwTypeData = const_cast<wchar_t*>(text.c_str());
        SetMenuItemInfoW(menu, kGlobalKeysCommand, FALSE, &item);
    }
}

bool WindowSettings::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_SYSCOMMAND:
            // The system uses the low four bits of wParam, so they are masked off first: 0x0113
            // still matches kOnTopCommand (0x0110).
            if ((wParam & 0xFFF0) == kOnTopCommand) {
                setOnTop(!settings_.onTop());
                return true;
            }
            if ((wParam & 0xFFF0) == kGlobalKeysCommand) {
                setGlobalKeys(!settings_.globalKeys());
                return true;
            }
            return false;
        case WM_HOTKEY:
            // hotKeys_ decides whether the id is one of its keys; others go on to the window.
            return hotKeys_.press(wParam);
        case WM_EXITSIZEMOVE:
            // False lets the window's own handling of the message run as well.
            rememberPlace();
            return false;
        case WM_ENDSESSION:  // the window ends with the process, not destroyed
            // Only when the session really ends; the window's handler, which ends the process
            // then, runs after this hook.
            if (wParam != FALSE) rememberPlace();
            return false;
        case WM_DESTROY:
            // Stored while the window still has its frame, and the keys released before the handle
            // goes.
            rememberPlace();
            hotKeys_.unregister();
            return false;
        default:
            return false;
    }
}

}  // namespace tavimor
