#pragma once

#include <QObject>
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "settings/Settings.h"

namespace tavimor {

class Form1Window;
class PortalGlobalKeys;
class X11GlobalKeys;

// The session's global keys on the window: each combination stands for its letter key of the
// window (S, Z or C) and follows that key's rule, so it presses a shown button only, on the
// key going down, never on its auto-repeat, wherever the focus is. A combination another
// program holds is told once in the session, through `report` (standard error), and the
// others work.
//
// On X11 through passive grabs (X11GlobalKeys); on Wayland through the desktop portal's
// GlobalShortcuts where the session bus offers it (PortalGlobalKeys), where the desktop
// chooses the combinations in the end and none is told as held. Elsewhere available() is
// false.
class GlobalKeys final : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const std::string& line)>;

    GlobalKeys(Form1Window& window, const GlobalKeyCombinations& keys, Report report,
               QObject* parent);

    static bool available();
    void setOn(bool on);
    // The combinations another program held when they were last turned on; none while off.
    const GlobalKeysHeld& held() const { return held_; }

private:
    void act(std::size_t index, bool autoRepeat);

    Form1Window& window_;
    GlobalKeyCombinations keys_;
    Report report_;
    X11GlobalKeys* x11_ = nullptr;
    PortalGlobalKeys* portal_ = nullptr;
    std::array<bool, kGlobalKeys.size()> toldTaken_{};
    GlobalKeysHeld held_{};
};

}  // namespace tavimor
