// commctrl.h builds on windows.h.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
// clang-format on

#include "app/CommandLine.h"
#include "app/SessionJournal.h"
#include "app/StandardStreams.h"
#include "core/Clock.h"
#include "format/LocaleConventions.h"
#include "settings/RegistrySettingsStore.h"
#include "settings/SessionSettings.h"
#include "settings/WindowSettings.h"
#include "text/Catalogue.h"
#include "text/UserLanguages.h"
#include "time/SystemMonotonicClock.h"
#include "time/SystemWallClock.h"
#include "window/Form1Window.h"

using namespace tavimor;

// The stopwatch: one window; closing it ends the program with status 0. The command line
// may ask for the help or the version instead, name the journal's folder, or set the
// settings for the session; the settings are kept in the registry.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    chooseLanguage(UserLanguages::preferred());
    const CommandLine::Outcome commandLine = readCommandLine();
    if (commandLine.endsProgram) return finishCommandLine(commandLine);
    RegistrySettingsStore settingsStore;
    SessionSettings settings(settingsStore, commandLine, &reportLine);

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
    WindowSettings windowSettings(window, settings, &reportLine);
    const SessionJournal journal(window, commandLine.journalOn, commandLine.journalFolder);
    window.load();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The shortcut keys act wherever the focus is, before a control or the dialog keys
        // see them.
        if (window.handleShortcutKey(message)) continue;
        // Tab and Shift+Tab move the focus through the controls, as in a dialog.
        if (window.handle() != nullptr && IsDialogMessageW(window.handle(), &message)) continue;
        if (HWND box = journal.problemBox(); box != nullptr && IsDialogMessageW(box, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    if (running != nullptr) CloseHandle(running);
    return static_cast<int>(message.wParam);
}
