#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "settings/Settings.h"

namespace tavimor {

// The global keys on Windows: each combination registered with RegisterHotKey for the window,
// without auto-repeat (MOD_NOREPEAT), so that it reaches the window whatever program has the
// focus, once per press. A combination Windows refuses (another program holds it) is reported
// once in the session with its name, and the others still work.
class GlobalKeys {
public:
    using Report = std::function<void(const std::string& line)>;

    explicit GlobalKeys(Report report);
    ~GlobalKeys();
    GlobalKeys(const GlobalKeys&) = delete;
    GlobalKeys& operator=(const GlobalKeys&) = delete;

    // Registers the combinations for `window`, after letting go of any registered before.
    void registerFor(HWND window, const GlobalKeyCombinations& keys);
    // Lets go of every registered combination. Also before the window is destroyed.
    void unregister();

    // The letter of kGlobalKeys a WM_HOTKEY's identifier stands for; none for another.
    std::optional<char> letterOf(WPARAM identifier) const;
    // The combinations another program held at the last registerFor; none while unregistered.
    const GlobalKeysHeld& held() const { return held_; }

private:
    Report report_;
    HWND window_ = nullptr;
    std::array<bool, kGlobalKeys.size()> registered_{};
    std::array<bool, kGlobalKeys.size()> reported_{};
    GlobalKeysHeld held_{};
};

}  // namespace tavimor
