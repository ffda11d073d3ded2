#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavimor {

// What the program remembers across sessions, the same on every platform: whether the window
// stays on top, whether the global keys are on and which combinations they are, and where the
// window was left on each arrangement of screens. Values travel to and from a SettingsStore
// as name → text pairs ("onTop" = "true", "keys/ZwischenZeit" = "Ctrl+Alt+Z",
// "positions/1920x1080+0+0" = "100,200"); a value that cannot be read or is out of range takes
// its default and is named in the problems, never in the window.

// A combination of modifier keys and one letter or digit, as a global key.
struct KeyCombination {
    bool control = false;
    bool alt = false;
    bool shift = false;
    bool super = false;  // the Windows key, Super on Linux
    char key = 0;        // 'A'..'Z' or '0'..'9'
    friend bool operator==(const KeyCombination&, const KeyCombination&) = default;
};

// "Ctrl+Alt+S": modifiers (Ctrl or Control, Alt, Shift, Super, Win or Meta) in any order and
// case, then the key. Needs Ctrl, Alt or Super: a letter alone, or with Shift, is typing.
std::optional<KeyCombination> parseKeyCombination(std::string_view text);
// The combination as users read it, modifiers in the order Ctrl, Alt, Shift, Super: "Ctrl+Alt+S".
std::string keyCombinationText(const KeyCombination& combination);

// One global key: which of the window's letter keys it stands for, so that it follows the
// same rule (only a shown button, on the key going down, no auto-repeat).
struct GlobalKey {
    char letter;            // 'S', 'Z' or 'C', as in kForm1Shortcuts
    std::string_view name;  // its setting, under "keys/"
    KeyCombination defaultCombination;
};

// Ctrl+Alt with the window's own letters: no common desktop takes these.
inline constexpr std::array<GlobalKey, 3> kGlobalKeys{{
    {'S', "StartStopp", {true, true, false, false, 'S'}},
    {'Z', "ZwischenZeit", {true, true, false, false, 'Z'}},
    {'C', "clear", {true, true, false, false, 'C'}},
}};

using GlobalKeyCombinations = std::array<KeyCombination, kGlobalKeys.size()>;
// Which of the global keys another program holds, so that they do not act here.
using GlobalKeysHeld = std::array<bool, kGlobalKeys.size()>;

// A screen in the window system's desktop coordinates, in pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The top-left corner of the window's frame, in the same coordinates.
struct WindowPosition {
    int x = 0;
    int y = 0;
    friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// A name for an arrangement of screens: the same screens in the same places give the same name
// in any order ("1920x1080+0+0,1280x1024+1920+0"); a docked and an undocked laptop differ.
std::string screenArrangement(const std::vector<ScreenRect>& screens);

// Whether a window of this size at `position` lies on the screens there now: the strip along
// its top, where it is taken with the mouse, must be on one of them, at least 64 pixels of it
// (or all of a narrower window) and all of its first 16 pixels downwards.
bool positionOnScreens(WindowPosition position, int width, int height,
                       const std::vector<ScreenRect>& screens);

struct Settings {
    bool onTop = false;
    bool globalKeys = false;
    GlobalKeyCombinations keys{kGlobalKeys[0].defaultCombination, kGlobalKeys[1].defaultCombination,
                               kGlobalKeys[2].defaultCombination};
    std::map<std::string, WindowPosition> positions;  // by screenArrangement()
    friend bool operator==(const Settings&, const Settings&) = default;
};

using SettingValues = std::map<std::string, std::string>;

// Reads the values; names it does not know are passed over (a later version's). Every value it
// cannot use leaves its default and its name in `problems`. Two global keys on one
// combination leave all three at their defaults.
Settings settingsFromValues(const SettingValues& values, std::vector<std::string>& problems);
SettingValues valuesFromSettings(const Settings& settings);

// The menu items' texts, translated, for both windows.
std::string onTopMenuText();
// Names the keys in use, and those another program holds apart, so that a user who never
// sees the report still learns why one does nothing.
std::string globalKeysMenuText(const GlobalKeyCombinations& keys, const GlobalKeysHeld& held = {});
// Where the desktop cannot do it, the item is disabled and says why.
std::string onTopUnavailableText();
std::string globalKeysUnavailableText();
// The one report of a combination another program holds; the other keys still work.
std::string globalKeyTakenText(const KeyCombination& combination);

}  // namespace tavimor
