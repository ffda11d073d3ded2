#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/CommandLine.h"
#include "settings/GlobalKeys.h"
#include "settings/RegistrySettingsStore.h"
#include "settings/SessionSettings.h"
#include "settings/Settings.h"

namespace tavimor {

class Form1Window;

// The session's settings, read from their store in the registry (RegistrySettingsStore) with
// the command line's options over them, and carried out on the Windows window, beside its own
// behaviour:
// - where it opens: at start, the place it was left on the same arrangement of monitors
//   (EnumDisplayMonitors) if that is on them; it is remembered at the end of a move or
//   resize through the system's loop (WM_EXITSIZEMOVE) and when the window is destroyed;
// - "Always on top" (HWND_TOPMOST) and the global keys (GlobalKeys), each a checkable
//   item in the log's context menu and in the window's system menu, checked alike in both;
// - a global key acts as its letter's key of Form1Shortcuts going down in the window
//   (GlobalKeys).
// Problems with the settings are told through `report`, one line each; the stopwatch starts
// and runs whatever they are. Made after the window is created and before it is shown; let go
// of before the window.
class WindowSettings {
public:
    using Report = std::function<void(const std::string& line)>;

    WindowSettings(Form1Window& window, const CommandLine::Outcome& commandLine,
                   const Report& report);
    ~WindowSettings();
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

    // The system menu's items' commands (below 0xF000, the low four bits clear, as
    // WM_SYSCOMMAND keeps those for itself).
    static constexpr UINT kOnTopCommand = 0x0110;
    static constexpr UINT kGlobalKeysCommand = 0x0120;

private:
    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void setOnTop(bool on);
    void setGlobalKeys(bool on);
    void applyOnTop();
    void applyGlobalKeys();
    void addSystemMenuItems();
    void checkSystemMenuItem(UINT command, bool checked);
    void placeAtStart();
    void rememberPlace();

    Form1Window& window_;
    HWND hwnd_;
    RegistrySettingsStore store_;
    SessionSettings settings_;
    GlobalKeys hotKeys_;
};

// The monitors there now, in desktop coordinates.
std::vector<ScreenRect> currentScreens();

}  // namespace tavimor
