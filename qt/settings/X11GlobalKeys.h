#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstddef>
#include <map>
#include <vector>

#include "settings/Settings.h"

class QWidget;

namespace tavimor {

// Key combinations that reach the program while any window has the focus, on X11: a passive
// grab on the root window for each combination, once with each state of the lock keys
// (CapsLock, NumLock, both, neither), since the server matches the lock modifiers too.
//
// The key presses come through Qt's native event filter and are told as keyDown(index), the
// combination's place in the list. A held key acts once: its auto-repeat is told as such,
// whether the server sends it as presses alone (XKB's detectable auto-repeat) or as a release
// and a press with one time stamp.
class X11GlobalKeys final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The grabs go on the root window of the screen `window` is on.
    explicit X11GlobalKeys(const QWidget& window, QObject* parent = nullptr);
    ~X11GlobalKeys() override;

    // Grabs the combinations, after releasing any grabbed before. Returns the places of those
    // another client holds: none of their lock states is grabbed, the others work.
    std::vector<std::size_t> grab(const GlobalKeyCombinations& combinations);
    void release();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void keyDown(std::size_t index, bool autoRepeat);

private:
    struct Combination {
        uint16_t modifiers = 0;
        std::vector<xcb_keycode_t> keycodes;
        std::vector<uint16_t> grabbedLocks;  // lock states grabbed, for each keycode
    };
    struct KeyState {
        bool down = false;
        xcb_timestamp_t lastRelease = 0;
    };

    const QWidget& window_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    uint16_t modifierMask_ = 0;  // Ctrl, Alt, Shift and Super, as this keyboard maps them
    std::vector<Combination> combinations_;
    std::map<xcb_keycode_t, KeyState> keys_;
};

}  // namespace tavimor
