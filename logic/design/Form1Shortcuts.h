#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/Form1Controls.h"
#include "core/Form1State.h"
#include "text/Catalogue.h"

namespace tavimor {

// What the keyboard and assistive tools offer for each of the window's four buttons, the same
// for every platform's window.
//
// Each button has one letter key, the first letter of its caption. A window acts on the key
// going down (never on its auto-repeat), with no modifier keys held, and only while the
// button is shown, as a mouse press can only reach a shown button. Start and Stopp share S:
// only one of them is ever shown, so S starts a stopped watch and stops a running one.
// The tooltip names the key; the description says what the button does and its key, for
// screen readers. Both are English keys of the catalogue: shown through i18n().
struct Form1Shortcut {
    Form1Controls::Button button;
    std::string_view control;      // the control's name, as the window names its widgets
    char key;                      // an upper-case ASCII letter: the key that carries it
    std::string_view tooltip;      // English, for i18n()
    std::string_view description;  // English, for i18n()
};

inline constexpr std::array<Form1Shortcut, 4> kForm1Shortcuts{{
    {Form1Controls::Button::Start, "Start", 'S', i18nNoop("Start (key S)"),
     i18nNoop("Starts the timing and writes a START line at the top of the log. Key S.")},
    {Form1Controls::Button::ZwischenZeit, "ZwischenZeit", 'Z', i18nNoop("ZwischenZeit (key Z)"),
     i18nNoop("Writes the split time as a ZWISCHEN line at the top of the log; the timing goes "
              "on. Key Z.")},
    {Form1Controls::Button::Stopp, "Stopp", 'S', i18nNoop("Stopp (key S)"),
     i18nNoop("Ends the timing and writes a STOPP line at the top of the log. Key S.")},
    {Form1Controls::Button::cmdClear, "cmdClear", 'C', i18nNoop("clear (key C)"),
     i18nNoop("Empties the log. Key C.")},
}};

// A key going down in the window, as the toolkit reports it.
struct KeyDown {
    int key;             // a letter key is its upper-case ASCII code, as both toolkits give it
    bool modifiersHeld;  // Shift, Ctrl, Alt or the system key is down
    bool autoRepeat;     // the key was already down
};

// What a key going down does: nothing (the key goes on to the control as before), nothing but
// being taken (the auto-repeat of a shown button's key), or a press of `button`.
enum class KeyOutcome { Ignore, Swallow, Press };
struct KeyVerdict {
    KeyOutcome outcome;
    Form1Controls::Button button;
};

// Whether a key carries a button's shortcut, shown or not.
constexpr bool isShortcutKey(int key) {
    for (const Form1Shortcut& row : kForm1Shortcuts) {
        if (key == row.key) return true;
    }
    return false;
}

// The rule of the keys above; `mayAct(button)` tells whether a button may act now (is shown).
template <typename MayAct>
KeyVerdict keyVerdict(const KeyDown& down, MayAct mayAct) {
    if (down.modifiersHeld) return {KeyOutcome::Ignore, Form1Controls::Button::Start};
    for (const Form1Shortcut& row : kForm1Shortcuts) {
        if (down.key != row.key || !mayAct(row.button)) continue;
        return {down.autoRepeat ? KeyOutcome::Swallow : KeyOutcome::Press, row.button};
    }
    return {KeyOutcome::Ignore, Form1Controls::Button::Start};
}

// A key going down in the window, with the buttons `state` lets act by key.
inline KeyVerdict keyVerdict(const KeyDown& down, const Form1State& state) {
    return keyVerdict(down,
                      [&state](Form1Controls::Button button) { return state.mayAct(button); });
}

// A global key going down, standing for the window's letter key `letter` ('S', 'Z' or 'C'):
// the button it presses now, by the rule of that key without modifiers. None when no button of
// that letter may act by a global key, and none for the key's auto-repeat.
inline std::optional<Form1Controls::Button> globalKeyPress(char letter, bool autoRepeat,
                                                           const Form1State& state) {
    const KeyVerdict verdict =
        keyVerdict(KeyDown{letter, false, autoRepeat},
                   [&state](Form1Controls::Button button) { return state.mayAct(button); });
    if (verdict.outcome != KeyOutcome::Press) return std::nullopt;
    return verdict.button;
}

// The row of a button; every button has one.
constexpr const Form1Shortcut& form1Shortcut(Form1Controls::Button button) {
    for (const Form1Shortcut& row : kForm1Shortcuts) {
        if (row.button == button) return row;
    }
    return kForm1Shortcuts.front();
}

}  // namespace tavimor
