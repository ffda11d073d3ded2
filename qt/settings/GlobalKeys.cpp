/*
 * Turns the session's global keys on and off through whichever backend the session offers, and
 * turns each key going down into a press of a window button. X11 grabs are used when X11 runs;
 * otherwise the desktop portal is used under a Wayland platform. setOn creates the backend on its
 * first use, as a child of this object, and connects its keyDown to act.
 */
#include "settings/GlobalKeys.h"

#include <QGuiApplication>
#include <utility>

#include "design/Form1Shortcuts.h"
#include "settings/PortalGlobalKeys.h"
#include "settings/X11.h"
#include "settings/X11GlobalKeys.h"
#include "window/Form1Window.h"

namespace tavimor {

GlobalKeys::GlobalKeys(Form1Window& window, const GlobalKeyCombinations& keys, Report report,
                       QObject* parent)
    : QObject(parent), window_(window), keys_(keys), report_(std::move(report)) {}

bool GlobalKeys::available() {
    if (X11::running()) return true;
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           PortalGlobalKeys::offered();
}

void GlobalKeys::setOn(bool on) {
    if (!available()) return;
    if (!X11::running()) {
        if (portal_ == nullptr) {
            portal_ = new PortalGlobalKeys(this);
            connect(portal_, &PortalGlobalKeys::keyDown, this, &GlobalKeys::act);
        }
        if (on) {
            portal_->bind(keys_);
        } else {
            portal_->release();
        }
        return;
    }
    // held_ is emptied before each grab. It then names only the combinations held at the latest
    // turning on, and it stays empty while off.
    held_ = {};
    if (!on) {
        if (x11_ != nullptr) x11_->release();
        return;
    }
    if (x11_ == nullptr) {
        x11_ = new X11GlobalKeys(window_, this);
        connect(x11_, &X11GlobalKeys::keyDown, this, &GlobalKeys::act);
    }
    for (const std::size_t index : x11_->grab(keys_)) {
        held_[index] = true;
        // toldTaken_ lives as long as this object, so a combination held elsewhere is reported
        // only the first time, however often the keys are turned on again.
        if (toldTaken_[index]) continue;
        toldTaken_[index] = true;
        if (report_) report_(globalKeyTakenText(keys_[index]));
    }
}

void GlobalKeys::act(std::size_t index, bool autoRepeat) {
    if (const auto button =
            globalKeyPress(kGlobalKeys[index].letter, autoRepeat, window_.state())) {
        window_.press(*button, PressedBy::GlobalKey);
    }
}

}  // namespace tavimor
