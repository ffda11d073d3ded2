#include <gtest/gtest.h>

#include <optional>

#include "ShownWatch.h"
#include "design/Form1Layout.h"
#include "design/Form1Shortcuts.h"

using namespace tavimor;

namespace {

using Button = Form1Controls::Button;

// The key a button's caption gives it: the caption's first letter, upper case.
constexpr int captionKey(Button button) {
    const char first = Form1Layout::button(button).caption[0];
    return first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first;
}
constexpr int lowerCase(int key) { return key - 'A' + 'a'; }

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
    ShownWatch watch;
    watch.reach(c.running);
    const KeyVerdict verdict = keyVerdict({c.key, c.modifiers, c.repeat}, watch.state);
    EXPECT_EQ(verdict.outcome, c.outcome);
    if (c.outcome == KeyOutcome::Press) {
        EXPECT_EQ(verdict.button, c.button);
    }
}

using O = KeyOutcome;
constexpr int kStartKey = captionKey(Button::Start);
constexpr int kStoppKey = captionKey(Button::Stopp);
constexpr int kZwischenZeitKey = captionKey(Button::ZwischenZeit);
constexpr int kClearKey = captionKey(Button::cmdClear);
INSTANTIATE_TEST_SUITE_P(
    Keys, Form1ShortcutsTest,
    testing::Values(
        KeyCase{"StartsAStoppedWatch", false, kStartKey, false, false, O::Press, Button::Start},
        KeyCase{"StopsARunningWatch", true, kStoppKey, false, false, O::Press, Button::Stopp},
        KeyCase{"SplitWhileRunning", true, kZwischenZeitKey, false, false, O::Press,
                Button::ZwischenZeit},
        KeyCase{"ClearWhileStopped", false, kClearKey, false, false, O::Press, Button::cmdClear},
        KeyCase{"SplitWhileStoppedGoesOn", false, kZwischenZeitKey, false, false, O::Ignore,
                Button::Start},
        KeyCase{"ClearWhileRunningGoesOn", true, kClearKey, false, false, O::Ignore, Button::Start},
        KeyCase{"AutoRepeatIsTakenAndDoesNothing", true, kZwischenZeitKey, false, true, O::Swallow,
                Button::Start},
        KeyCase{"AutoRepeatOfAHiddenButtonsKeyGoesOn", false, kZwischenZeitKey, false, true,
                O::Ignore, Button::Start},
        KeyCase{"ModifierHeldGoesOn", false, kStartKey, true, false, O::Ignore, Button::Start},
        KeyCase{"LowerCaseCodeIsNoKey", false, lowerCase(kStartKey), false, false, O::Ignore,
                Button::Start},
        KeyCase{"OtherKeyGoesOn", true, 'X', false, false, O::Ignore, Button::Start}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(Form1ShortcutsTest, EveryButtonHasItsCaptionsFirstLetter) {
    for (const Form1Layout::ButtonDesign& design : Form1Layout::kButtons) {
        EXPECT_EQ(form1Shortcut(design.button).key, captionKey(design.button)) << design.caption;
        EXPECT_TRUE(isShortcutKey(captionKey(design.button))) << design.caption;
    }
    EXPECT_FALSE(isShortcutKey('X'));
}

// A global key stands for its letter key with no modifiers: it presses the shown button of that
// letter, never on its auto-repeat, and nothing while no button of the letter is shown.
TEST(Form1ShortcutsTest, GlobalKeyPressesTheShownButtonOfItsLetter) {
    struct Case {
        bool running;
        Button letterOf;  // the global key stands for this button's letter
        bool autoRepeat;
        std::optional<Button> pressed;
    };
    const Case cases[] = {
        {false, Button::Start, false, Button::Start},
        {true, Button::Stopp, false, Button::Stopp},
        {true, Button::ZwischenZeit, false, Button::ZwischenZeit},
        {false, Button::cmdClear, false, Button::cmdClear},
        {false, Button::ZwischenZeit, false, std::nullopt},
        {true, Button::cmdClear, false, std::nullopt},
        {true, Button::ZwischenZeit, true, std::nullopt},
    };
    for (const Case& c : cases) {
        ShownWatch watch;
        watch.reach(c.running);
        const char letter = static_cast<char>(captionKey(c.letterOf));
        EXPECT_EQ(globalKeyPress(letter, c.autoRepeat, watch.state), c.pressed)
            << letter << (c.running ? " running" : " stopped") << (c.autoRepeat ? " repeated" : "");
    }
}

}  // namespace
