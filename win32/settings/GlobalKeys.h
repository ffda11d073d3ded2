#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "settings/Settings.h"

namespace tavimor {

class Form1Window;

// The session's global keys on the window: each combination registered with RegisterHotKey for
// the window, without auto-repeat (MOD_NOREPEAT), so that it reaches the window whatever
// program has the focus, once per press. Each stands for its letter key of the window (S, Z or
// C) and follows that key's rule, so it presses a shown button only. A combination Windows
// refuses (another program holds it) is reported once in the session with its name, and the
// others still work.
class GlobalKeys {
public:
    using Report = std::function<void(const std::string& line)>;

    GlobalKeys(Form1Window& window, Report report);
    ~GlobalKeys();
    GlobalKeys(const GlobalKeys&) = delete;
    GlobalKeys& operator=(const GlobalKeys&) = delete;

    // Registers the combinations for `window`, after letting go of any registered before.
    void registerFor(HWND window, const GlobalKeyCombinations& keys);
    // Lets go of every registered combination. Also before the window is destroyed.
    void unregister();

    // A WM_HOTKEY: presses the button its combination's letter key would press now; false
    // for an identifier that is not one of these keys.
    bool press(WPARAM identifier);
    // The combinations another program held at the last registerFor; none while unregistered.
    const GlobalKeysHeld& held() const { return held_; }

private:
    // The letter of kGlobalKeys a WM_HOTKEY's identifier stands for; none for another.
    std::optional<char> letterOf(WPARAM identifier) const;

    Form1Window& window_;
    Report report_;
    HWND hwnd_ = nullptr;
    std::array<bool, kGlobalKeys.size()> registered_{};
    std::array<bool, kGlobalKeys.size()> reported_{};
    GlobalKeysHeld held_{};
};

}  // namespace tavimor
