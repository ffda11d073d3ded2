/*
 * Registers each combination as a hot key with identifier 1 plus its index, keeping three flags
 * per slot: registered_ for what Windows accepted, held_ for what another program holds, and
 * reported_ so that each refusal is reported once. registerFor first lets go of any earlier
 * registration; press maps a WM_HOTKEY identifier back to its letter through letterOf and hands it
 * to the window.
 */
#include "settings/GlobalKeys.h"

#include "WindowsError.h"
#include "design/Form1Shortcuts.h"
#include "text/Catalogue.h"
#include "window/Form1Window.h"

namespace tavimor {

namespace {

// Identifiers of the window's hot keys: 1, 2, 3 in the order of kGlobalKeys (an application's
// own are below 0xC000).
constexpr int kFirstIdentifier = 1;

UINT modifiers(const KeyCombination& combination) {
    // MOD_NOREPEAT is always set; Ctrl+Shift, for example, gives MOD_NOREPEAT | MOD_CONTROL |
    // MOD_SHIFT.
    UINT bits = MOD_NOREPEAT;
    if (combination.control) bits |= MOD_CONTROL;
    if (combination.alt) bits |= MOD_ALT;
    if (combination.shift) bits |= MOD_SHIFT;
    if (combination.super) bits |= MOD_WIN;
    return bits;
}

}  // namespace

GlobalKeys::GlobalKeys(Form1Window& window, Report report)
    : window_(window), report_(std::move(report)) {}

GlobalKeys::~GlobalKeys() { unregister(); }

void GlobalKeys::registerFor(HWND window, const GlobalKeyCombinations& keys) {
    unregister();
    hwnd_ = window;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The virtual-key codes of the letters and digits are their upper-case ASCII codes.
        registered_[i] = RegisterHotKey(window, kFirstIdentifier + static_cast<int>(i),
                                        modifiers(keys[i]), static_cast<UINT>(keys[i].key)) != 0;
        if (registered_[i]) continue;
        const DWORD error = GetLastError();
        // Only a combination held elsewhere marks held_; any other failure leaves it false.
        held_[i] = error == ERROR_HOTKEY_ALREADY_REGISTERED;
        // unregister does not reset reported_, so a later registerFor does not report the same
        // slot again.
        if (reported_[i]) continue;
        reported_[i] = true;
        report_(error == ERROR_HOTKEY_ALREADY_REGISTERED
                    ? globalKeyTakenText(keys[i])
                    : i18n("The global key %1 cannot be used (%2); the other keys work.",
                           {keyCombinationText(keys[i]), windowsError(error).message()}));
    }
}

void GlobalKeys::unregister() {
    for (std::size_t i = 0; i < registered_.size(); ++i) {
        if (registered_[i]) UnregisterHotKey(hwnd_, kFirstIdentifier + static_cast<int>(i));
        registered_[i] = false;
    }
    held_ = {};
}

std::optional<char> GlobalKeys::letterOf(WPARAM identifier) const {
    // Identifier 2 gives index 1; identifier 0 is turned away by the check below.
    const auto index = static_cast<std::size_t>(identifier) - kFirstIdentifier;
    if (identifier < kFirstIdentifier || index >= kGlobalKeys.size() || !registered_[index]) {
        return std::nullopt;
    }
    return kGlobalKeys[index].letter;
}

// Registered without auto-repeat: every WM_HOTKEY is a key going down.
bool GlobalKeys::press(WPARAM identifier) {
    const std::optional<char> letter = letterOf(identifier);
    if (!letter) return false;
    // When the letter key would press no button now, nothing is pressed, yet the identifier was
    // ours, so true is returned.
    if (const auto button = globalKeyPress(*letter, false, window_.state())) {
        window_.press(*button, PressedBy::GlobalKey);
    }
    return true;
}

}  // namespace tavimor
