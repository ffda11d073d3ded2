#pragma once

#include <QObject>

#include "settings/CommandLine.h"
#include "settings/QtSettingsStore.h"
#include "settings/SessionSettings.h"

class QAction;

namespace tavimor {

class Form1Window;
class GlobalKeys;
class WindowPlacement;

// The session's settings carried out on the window, made before it is shown: always on top,
// the position it was left at, and the global keys, with their two checkable items after the
// log menu's own ("Always on top", "Keys in any window (Ctrl+Alt+S, …)"). An item the desktop
// cannot carry out is disabled and its text says why. Problems with the settings file, and a
// global key another program holds, are one line each through `report` (standard error); the
// stopwatch starts and runs whatever they are.
class WindowSettings final : public QObject {
    Q_OBJECT
public:
    WindowSettings(Form1Window& window, const CommandLine::Outcome& commandLine,
                   const SessionSettings::Report& report);

private:
    void setOnTop(bool on);
    void setGlobalKeys(bool on);
    void nameGlobalKeys();  // the item's text: the keys in use and any another program holds

    Form1Window& window_;
    QtSettingsStore store_;
    SessionSettings session_;
    QAction* onTop_;
    QAction* globalKeys_;
    GlobalKeys* keys_;
    WindowPlacement* placement_ = nullptr;
};

}  // namespace tavimor
