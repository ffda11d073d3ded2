// commctrl.h builds on windows.h.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "Clock.h"
#include "Form1Window.h"
#include "LocaleConventions.h"
#include "SystemMonotonicClock.h"
#include "SystemWallClock.h"

// The stopwatch: one window; closing it ends the program with status 0.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const SystemWallClock wallClock;
    const SystemMonotonicClock monotonicClock;
    const Clock clock(wallClock, monotonicClock, LocaleConventions::fromEnvironment());
    Form1Window window(clock);
    if (!window.create(instance, showCommand)) return 1;
    window.load();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and Shift+Tab move the focus through the controls, as in a dialog.
        if (window.handle() != nullptr && IsDialogMessageW(window.handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
