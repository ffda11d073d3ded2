#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/CommandLine.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

namespace tavimor {

// The settings of one session, for both windows: read once from the store at start (after
// forgetting them with --reset-settings), with the command line's options for this session
// over them, and written back when a menu item changes one or the window is left somewhere
// new. Nothing here stops the stopwatch: what cannot be read, is out of range or cannot be
// written leaves the defaults (or the session's values) in force, and `report` is called with
// one line, at most once for reading and once for writing in a session. A store that could
// not be read is not written in that session: its changes last for the session alone. The
// window shows no message box for it.
class SessionSettings {
public:
    using Report = std::function<void(const std::string& line)>;

    SessionSettings(SettingsStore& store, const CommandLine::Outcome& commandLine, Report report);

    bool onTop() const { return onTop_; }
    void setOnTop(bool on);  // the menu item: now and in later sessions

    bool globalKeys() const { return globalKeys_; }
    void setGlobalKeys(bool on);
    const GlobalKeyCombinations& keys() const { return kept_.keys; }

    // Where to open a window of this size on these screens: where it was left on the same
    // arrangement, if that is on them; nothing, and the window opens where it does by default.
    std::optional<WindowPosition> positionFor(const std::vector<ScreenRect>& screens, int width,
                                              int height) const;
    // The window was moved or closed here; written only when it differs from what is kept.
    void rememberPosition(const std::vector<ScreenRect>& screens, WindowPosition position);

private:
    void write();

    SettingsStore& store_;
    Report report_;
    Settings kept_;  // what later sessions start from
    bool onTop_;     // this session's, after the command line
    bool globalKeys_;
    bool writeReported_ = false;
    bool keepsStore_ = true;  // false once the store could not be read or cleared
};

}  // namespace tavimor
