#pragma once

namespace tavimor {

// What the program says when it cannot open its window, one line on standard error and exit
// status 1, naming the real cause instead of Qt's advice to reinstall:
// - no display named at all (neither DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM);
// - the chosen Qt platform plugin is not installed (with the ones that are);
// - the X display cannot be reached, or DISPLAY is not set for the X plugin;
// - the Wayland compositor cannot be reached;
// - another plugin failed to start.
// Qt's own messages from the start-up are held back until the application is up, then
// shown as usual; on a failure only the one line is written.
namespace StartupReport {

// Before QApplication: returns false, having said why, if no display is named at all.
// Otherwise installs the message handler that reports a failed start.
bool begin();
// After QApplication was created: shows the held-back messages, ends the holding.
void end();

}  // namespace StartupReport

}  // namespace tavimor
