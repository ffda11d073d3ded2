// commctrl.h builds on windows.h.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
// clang-format on

#include "app/CommandLine.h"
#include "app/CommandReceiver.h"
#include "app/CommandSender.h"
#include "app/StandardStreams.h"
#include "core/Clock.h"
#include "format/LocaleConventions.h"
#include "session/ProgramStart.h"
#include "settings/WindowSettings.h"
#include "text/Catalogue.h"
#include "text/UserLanguages.h"
#include "time/SystemMonotonicClock.h"
#include "time/SystemWallClock.h"
#include "window/Form1Window.h"
#include "window/TaskbarButton.h"
#include "window/WindowShortcuts.h"

using namespace tavimor;

// The stopwatch: one window; closing it ends the program with status 0. The command line
// may ask for the help or the version instead, name the journal's folder, or set the
// settings for the session; the settings are kept in the registry (WindowSettings). --start,
// --split, --stop, --clear and --continue go to the window already open instead
// (CommandSender); only --start and --continue with none open go on to open one, which starts
// a run or continues the one an earlier session left on.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    chooseLanguage(UserLanguages::preferred());
    const CommandLine::Outcome commandLine = readCommandLine();
    ProgramStart::Decision start = ProgramStart::beforeWindow(
        commandLine,
        {.finishCommandLine = &finishCommandLine,
         .sendToOpenWindow =
             [](RemoteCommand command) { return sendToOpenWindow(command, programName()); },
         .finishRemoteCommand = &finishRemoteCommand});
    if (start.exitStatus) return *start.exitStatus;
    // Held until the process ends: the installer and the uninstaller look for it to find a
    // running copy (in any session) before they replace or remove the program.
    const HANDLE running = CreateMutexW(nullptr, FALSE, L"Global\\" TAVIMOR_RUNNING_MUTEX);

    // COM for the accessibility annotations (RecordAnnouncer).
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    const SystemWallClock wallClock;
    const SystemMonotonicClock monotonicClock;
    Clock clock(wallClock, monotonicClock, LocaleConventions::fromEnvironment());
    Form1Window window(clock);
    if (!window.create(instance, showCommand)) return 1;
    WindowSettings settings(window, commandLine, &reportLine);
    window.session().setReportLine(&reportLine);
    window.session().open(commandLine);
    const CommandReceiver commands(window);
    start.startGate = SessionLock();  // the window answers commands now
    TaskbarButton taskbar(window);
    WindowShortcuts shortcuts(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The shortcut keys act wherever the focus is, before a control or the dialog keys
        // see them.
        if (shortcuts.handle(message)) continue;
        // Tab and Shift+Tab move the focus through the controls, as in a dialog.
        if (window.handle() != nullptr && IsDialogMessageW(window.handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    if (running != nullptr) CloseHandle(running);
    return static_cast<int>(message.wParam);
}
