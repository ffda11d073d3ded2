/*
 * Grabs each wanted key combination on the root window through Qt's xcb connection, and turns
 * matching key events seen in Qt's native event filter into keyDown signals. grab() stores the
 * wanted list and calls grabWanted(), which resolves letters and modifiers to this keyboard's
 * codes and bits, grabs every code in every lock state, and drops combinations another client
 * holds. A keyboard-map change schedules a regrab on the next event-loop turn while on_ is set.
 * release() and the destructor undo the grabs. keys_ records per key code whether it is down, to
 * tell auto-repeat from a new press.
 */
#include "settings/X11GlobalKeys.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "settings/X11.h"

namespace tavimor {

namespace {

// Key symbols of the X protocol's keysym list.
constexpr xcb_keysym_t kAltL = 0xffe9, kAltR = 0xffea, kMetaL = 0xffe7, kMetaR = 0xffe8;
constexpr xcb_keysym_t kSuperL = 0xffeb, kSuperR = 0xffec, kNumLock = 0xff7f;

// The XKEYBOARD extension's events that say the map changed (its second byte tells which):
// XkbNewKeyboardNotify and XkbMapNotify. Qt's connection asks for them, and a client that
// asks for them gets them in place of the core MappingNotify.
constexpr uint8_t kXkbNewKeyboardNotify = 0, kXkbMapNotify = 1;

// Deleter for xcb replies, which xcb allocates with malloc; Reply owns one, so every return path
// frees it.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The server's table from key codes to key symbols.
class KeyboardMap {
public:
    explicit KeyboardMap(xcb_connection_t* c) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        first_ = setup->min_keycode;
        // Codes from min to max inclusive: with min 8 and max 255 that is 248, which fits uint8_t.
        const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        reply_.reset(
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first_, count), nullptr));
    }

    // The key codes whose plain or shifted symbol is one of `symbols`.
    std::vector<xcb_keycode_t> keycodes(std::initializer_list<xcb_keysym_t> symbols) const {
        std::vector<xcb_keycode_t> found;
        // A failed mapping request leaves reply_ empty, so no code matches.
        if (!reply_) return found;
        const xcb_keysym_t* table = xcb_get_keyboard_mapping_keysyms(reply_.get());
        const int perCode = reply_->keysyms_per_keycode;
        const int length = xcb_get_keyboard_mapping_keysyms_length(reply_.get());
        // The table holds perCode symbols per code, row after row, and row at/perCode is code
        // first_ plus that row. Example: with perCode 4 and first_ 8, a match at index 12 is row
        // 3, code 11.
        for (int at = 0; at + perCode <= length; at += perCode) {
            // Only columns 0 and 1, the plain and shifted symbols of the first group, are
            // compared.
            for (int column = 0; column < std::min(perCode, 2); ++column) {
                bool match = false;
                for (const xcb_keysym_t symbol : symbols) match |= table[at + column] == symbol;
                if (match) {
                    found.push_back(static_cast<xcb_keycode_t>(first_ + at / perCode));
                    // Each code is listed once, even if both of its columns match.
                    break;
                }
            }
        }
        return found;
    }

private:
    xcb_keycode_t first_ = 0;
    Reply<xcb_get_keyboard_mapping_reply_t> reply_;
};

// The modifier bit (Mod1..Mod5 and the others) that carries one of these keys; `fallback`
// when none does.
uint16_t modifierOf(xcb_connection_t* c, const KeyboardMap& map,
                    std::initializer_list<xcb_keysym_t> symbols, uint16_t fallback) {
    const std::vector<xcb_keycode_t> codes = map.keycodes(symbols);
    const Reply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    // With no modifier map, or no code carrying these symbols, the caller's fallback bit is used.
    if (!mapping || codes.empty()) return fallback;
    const xcb_keycode_t* table = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The map has eight rows (Shift, Lock, Control, Mod1 to Mod5), each with keycodes_per_modifier
    // slots, where 0 marks an empty slot; the row of the first match gives the bit. Example: Alt_L
    // in row 3 gives 1 << 3, which is Mod1.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = table[modifier * perModifier + i];
            for (const xcb_keycode_t wanted : codes) {
                if (code != 0 && code == wanted) return static_cast<uint16_t>(1u << modifier);
            }
        }
    }
    return fallback;
}

xcb_keysym_t lowerSymbol(char key) {
    // Only ASCII capitals are lowered; Latin-1 keysyms equal their character codes, so the char
    // serves as the keysym.
    return static_cast<xcb_keysym_t>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
}

}  // namespace

X11GlobalKeys::X11GlobalKeys(const QWidget& window, QObject* parent)
    : QObject(parent), window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11GlobalKeys::~X11GlobalKeys() {
    release();
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::vector<std::size_t> X11GlobalKeys::grab(const GlobalKeyCombinations& combinations) {
    wanted_ = combinations;
    on_ = true;
    return grabWanted();
}

std::vector<std::size_t> X11GlobalKeys::grabWanted() {
    // Every earlier grab is undone first, so a regrab after a map change starts from nothing.
    ungrab();
    std::vector<std::size_t> taken;
    xcb_connection_t* c = X11::connection();
    if (c == nullptr) return taken;
    // The root and the XKEYBOARD event base are asked for once; if the root query fails, it is
    // asked again on the next call.
    if (root_ == XCB_WINDOW_NONE) {
        root_ = X11::rootOf(window_);
        constexpr std::string_view kXkb = "XKEYBOARD";
        const Reply<xcb_query_extension_reply_t> xkb(xcb_query_extension_reply(
            c, xcb_query_extension(c, kXkb.size(), kXkb.data()), nullptr));
        if (xkb && xkb->present) xkbFirstEvent_ = xkb->first_event;
    }
    if (root_ == XCB_WINDOW_NONE) return taken;
    const GlobalKeyCombinations& combinations = wanted_;

    const KeyboardMap map(c);
    const uint16_t alt = modifierOf(c, map, {kAltL, kAltR, kMetaL, kMetaR}, XCB_MOD_MASK_1);
    const uint16_t super = modifierOf(c, map, {kSuperL, kSuperR}, XCB_MOD_MASK_4);
    const uint16_t numLock = modifierOf(c, map, {kNumLock}, 0);
    // Only these four modifiers are compared when a press arrives; lock bits and any others are
    // ignored.
    modifierMask_ = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | alt | super;
    std::vector<uint16_t> locks{0, XCB_MOD_MASK_LOCK};
    // NumLock gets lock states of its own only when it is a separate bit, because grabbing with
    // Alt's or Super's bit would change the combination. Example: with NumLock on Mod2, the states
    // are 0, Lock, Mod2 and Lock|Mod2, which makes four grabs per code.
    if (numLock != 0 && (numLock & modifierMask_) == 0) {
        locks.push_back(numLock);
        locks.push_back(static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLock));
    }

    // combinations_ keeps each wanted combination in its place, so the index in keyDown is the
    // caller's index.
    combinations_.assign(combinations.size(), {});
    for (std::size_t index = 0; index < combinations.size(); ++index) {
        const KeyCombination& wanted = combinations[index];
        Combination& combination = combinations_[index];
        combination.modifiers = static_cast<uint16_t>(
            (wanted.control ? XCB_MOD_MASK_CONTROL : 0) | (wanted.alt ? alt : 0) |
            (wanted.shift ? XCB_MOD_MASK_SHIFT : 0) | (wanted.super ? super : 0));
        const xcb_keysym_t lower = lowerSymbol(wanted.key);
        const auto upper = static_cast<xcb_keysym_t>(wanted.key);
        // For a letter, both the lower and upper keysym are looked up, so a key carrying either is
        // found; for any other char the two are the same symbol.
        combination.keycodes = map.keycodes({lower, upper});

        // All the requests first, then their answers: one round trip for the combination.
        std::vector<xcb_void_cookie_t> cookies;
        for (const xcb_keycode_t code : combination.keycodes) {
            for (const uint16_t lock : locks) {
                // Because the requests are checked, a refusal comes back through xcb_request_check
                // rather than as an event; asynchronous modes keep other input flowing during a
                // grab.
                cookies.push_back(xcb_grab_key_checked(
                    c, 0, root_, static_cast<uint16_t>(combination.modifiers | lock), code,
                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            }
        }
        bool held = false;
        std::vector<bool> granted;
        for (const xcb_void_cookie_t cookie : cookies) {
            const Reply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
            granted.push_back(!error);
            // Any error on any code or lock state marks the whole combination as held by another
            // client.
            held |= static_cast<bool>(error);
        }
        // Held by another client in any lock state: let go of the rest, so that the
        // combination is wholly the other program's.
        std::size_t at = 0;
        // This second pass walks codes and locks in the same order as the requests, so granted[at]
        // belongs to the matching request.
        for (const xcb_keycode_t code : combination.keycodes) {
            for (const uint16_t lock : locks) {
                if (!granted[at++]) continue;
                if (held) {
                    xcb_ungrab_key(c, code, root_,
                                   static_cast<uint16_t>(combination.modifiers | lock));
                } else {
                    // grabbedLocks is filled code after code; ungrab() relies on every code having
                    // the same number of entries.
                    combination.grabbedLocks.push_back(lock);
                }
            }
        }
        if (held) {
            // With its codes emptied, the combination is ignored by the filter and skipped by
            // ungrab().
            combination.keycodes.clear();
            taken.push_back(index);
        }
    }
    // The ungrabs of held combinations are sent unchecked, so they need this flush to reach the
    // server.
    xcb_flush(c);
    return taken;
}

void X11GlobalKeys::release() {
    on_ = false;
    ungrab();
}

void X11GlobalKeys::ungrab() {
    xcb_connection_t* c = X11::connection();
    if (c != nullptr && root_ != XCB_WINDOW_NONE) {
        for (const Combination& combination : combinations_) {
            // Entry i of grabbedLocks belongs to code i / perCode. Example: two codes with four
            // locks each give eight entries, and entries 4 to 7 belong to the second code.
            const std::size_t perCode =
                combination.keycodes.empty()
                    ? 0
                    : combination.grabbedLocks.size() / combination.keycodes.size();
            for (std::size_t i = 0; i < combination.grabbedLocks.size(); ++i) {
                xcb_ungrab_key(
                    c, combination.keycodes[i / perCode], root_,
                    static_cast<uint16_t>(combination.modifiers | combination.grabbedLocks[i]));
            }
        }
        xcb_flush(c);
    }
    // keys_ is cleared along with the grabs, so no code begins the next grab marked as down.
    combinations_.clear();
    keys_.clear();
}

bool X11GlobalKeys::isMappingChange(const xcb_generic_event_t& event) const {
    // The top bit marks an event sent by another client; masking it off lets such events match
    // too.
    const uint8_t type = event.response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        const auto& mapping = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
        // A pointer mapping change leaves key codes as they were, so it causes no regrab.
        return mapping.request != XCB_MAPPING_POINTER;
    }
    // All XKB events share the code first_event, and the XKB event type sits in the next byte,
    // pad0 in the generic struct.
    return xkbFirstEvent_ != 0 && type == xkbFirstEvent_ &&
           (event.pad0 == kXkbNewKeyboardNotify || event.pad0 == kXkbMapNotify);
}

bool X11GlobalKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Before grab() and after release() no event is looked at, map changes included.
    if (!on_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (isMappingChange(*event)) {
        // Qt reads the new map from the same event, so it is passed on. A change comes as a
        // burst of events (xmodmap sends one request a line): grab once for those at hand.
        if (!regrabDue_) {
            regrabDue_ = true;
            // Queued for the next event-loop turn, so every change event already read leads to a
            // single regrab; on_ is checked again because release() may be called in between.
            QTimer::singleShot(0, this, [this] {
                regrabDue_ = false;
                if (on_) grabWanted();
            });
        }
        return false;
    }
    if (combinations_.empty()) return false;
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Only events reported on the root, where the grabs are, are handled here; everything else
    // passes on to Qt.
    if (key->event != root_) return false;

    for (std::size_t index = 0; index < combinations_.size(); ++index) {
        const Combination& combination = combinations_[index];
        bool ours = false;
        for (const xcb_keycode_t code : combination.keycodes) ours |= code == key->detail;
        if (!ours) continue;
        KeyState& state = keys_[key->detail];
        // A release of a combination's code is consumed whatever modifiers are held; its time is
        // kept to spot the release-and-press pair of auto-repeat.
        if (type == XCB_KEY_RELEASE) {
            state.down = false;
            state.lastRelease = key->time;
            return true;
        }
        // The four modifiers must match exactly, so Ctrl+Shift+S does not fire a Ctrl+S
        // combination, and the lock bits lie outside the mask.
        if ((key->state & modifierMask_) != combination.modifiers) continue;
        // It is a repeat when no release came since the last press, or when the last release
        // carries this same time stamp.
        const bool repeat = state.down || state.lastRelease == key->time;
        state.down = true;
        emit keyDown(index, repeat);
        return true;
    }
    return false;
}

}  // namespace tavimor
