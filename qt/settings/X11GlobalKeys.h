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
//
// A grab holds key codes, which the keyboard's map turns into symbols: when the map changes
// (another layout, xmodmap), the grabs are let go and made again for the codes that now carry
// the combinations' letters and modifiers, once for the change events read in one go.
class X11GlobalKeys final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The grabs go on the root window of the screen `window` is on.
    explicit X11GlobalKeys(const QWidget& window, QObject* parent = nullptr);
    ~X11GlobalKeys() override;

    // Grabs the combinations, after releasing any grabbed before, and keeps them grabbed
    // across changes of the keyboard's map. Returns the places of those another client holds:
    // none of their lock states is grabbed, the others work.
    std::vector<std::size_t> grab(const GlobalKeyCombinations& combinations);
    // Lets go of the combinations; they are not grabbed again until grab().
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

    std::vector<std::size_t> grabWanted();
    void ungrab();
    bool isMappingChange(const xcb_generic_event_t& event) const;

    const QWidget& window_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    uint8_t xkbFirstEvent_ = 0;  // the XKEYBOARD extension's first event code; 0 without it
    GlobalKeyCombinations wanted_{};
    bool on_ = false;  // between grab() and release()
    bool regrabDue_ = false;
    uint16_t modifierMask_ = 0;  // Ctrl, Alt, Shift and Super, as this keyboard maps them
    std::vector<Combination> combinations_;
    std::map<xcb_keycode_t, KeyState> keys_;
};

}  // namespace tavimor
