#include <gtest/gtest.h>

#include <set>

#include "design/Form1Shortcuts.h"

using namespace tavimor;

namespace {

using Button = Form1Controls::Button;

// Which key acts in which state: the shown buttons of a stopped watch (Start, cmdClear) or a
// running one (Stopp, ZwischenZeit), a letter key going down with or without modifiers, first
// or auto-repeated.
struct KeyCase {
    const char* name;
    bool running;
    int key;
    bool modifiers;
    bool repeat;
    KeyOutcome outcome;
    Button button;  // when it presses
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class Form1ShortcutsTest : public testing::TestWithParam<KeyCase> {};

TEST_P(Form1ShortcutsTest, ActsOnShownButtonsOnly) {
    const KeyCase& c = GetParam();
    const std::set<Button> shown = c.running ? std::set<Button>{Button::Stopp, Button::ZwischenZeit}
                                             : std::set<Button>{Button::Start, Button::cmdClear};
    const KeyVerdict verdict =
        keyVerdict({c.key, c.modifiers, c.repeat}, [&](Button b) { return shown.count(b) == 1; });
    EXPECT_EQ(verdict.outcome, c.outcome);
    if (c.outcome == KeyOutcome::Press) {
        EXPECT_EQ(verdict.button, c.button);
    }
}

using O = KeyOutcome;
INSTANTIATE_TEST_SUITE_P(
    Keys, Form1ShortcutsTest,
    testing::Values(
        KeyCase{"SStartsAStoppedWatch", false, 'S', false, false, O::Press, Button::Start},
        KeyCase{"SStopsARunningWatch", true, 'S', false, false, O::Press, Button::Stopp},
        KeyCase{"ZWhileRunning", true, 'Z', false, false, O::Press, Button::ZwischenZeit},
        KeyCase{"CWhileStopped", false, 'C', false, false, O::Press, Button::cmdClear},
        KeyCase{"ZWhileStoppedGoesOn", false, 'Z', false, false, O::Ignore, Button::Start},
        KeyCase{"CWhileRunningGoesOn", true, 'C', false, false, O::Ignore, Button::Start},
        KeyCase{"AutoRepeatIsTakenAndDoesNothing", true, 'Z', false, true, O::Swallow,
                Button::Start},
        KeyCase{"AutoRepeatOfAHiddenButtonsKeyGoesOn", false, 'Z', false, true, O::Ignore,
                Button::Start},
        KeyCase{"ModifierHeldGoesOn", false, 'S', true, false, O::Ignore, Button::Start},
        KeyCase{"LowerCaseCodeIsNoKey", false, 's', false, false, O::Ignore, Button::Start},
        KeyCase{"OtherKeyGoesOn", true, 'X', false, false, O::Ignore, Button::Start}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(Form1ShortcutsTest, EveryButtonHasItsCaptionsFirstLetter) {
    for (const char key : {'S', 'Z', 'C'}) EXPECT_TRUE(isShortcutKey(key)) << key;
    EXPECT_FALSE(isShortcutKey('X'));
}

}  // namespace
