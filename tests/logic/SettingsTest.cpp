/*
 * Exercises the settings logic without a real store. Key combinations are parsed and written back
 * in one spelling, and a set of screens gets one name whatever its order. Positions count only
 * where enough of the window lands on a screen, and whole settings go to name/value pairs and back
 * with each unusable name reported. The SessionSettings cases run sessions over a
 * FakeSettingsStore; its kept values, counters and planted problems show what a session reads,
 * writes, clears and reports, and the command line overrides kept values for that session only.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FakeSettingsStore.h"
#include "settings/SessionSettings.h"
#include "settings/Settings.h"

namespace tavimor {
namespace {

using testing_support::FakeSettingsStore;

// --- Key combinations ----------------------------------------------------------------------

struct KeyCase {
    const char* name;
    const char* text;
    const char* readBack;  // nullptr: refused
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyCombinationTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyCombinationTest, ReadsAndWrites) {
    const KeyCase& c = GetParam();
    const auto combination = parseKeyCombination(c.text);
    if (c.readBack == nullptr) {
        // The message is built only when the check fails, that is when a text meant to be refused
        // was parsed after all, so the dereference prints what was wrongly accepted.
        EXPECT_FALSE(combination) << keyCombinationText(*combination);
        return;
    }
    ASSERT_TRUE(combination);
    EXPECT_EQ(keyCombinationText(*combination), c.readBack);
}

// Modifiers come back as Ctrl, Alt, Shift in that order, with spaces dropped and any case taken,
// and "control" and "Win" are read as other spellings. A key needs a letter or digit plus a
// modifier other than Shift alone, and a repeated or unknown modifier refuses the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyCombinationTest,
    testing::Values(KeyCase{"Default", "Ctrl+Alt+S", "Ctrl+Alt+S"},
                    KeyCase{"AnyOrderAndCase", " alt + control+shift+z ", "Ctrl+Alt+Shift+Z"},
                    KeyCase{"SuperSpelledWin", "Win+7", "Super+7"},
                    KeyCase{"LetterAloneIsTyping", "S", nullptr},
                    KeyCase{"ShiftAloneIsTyping", "Shift+S", nullptr},
                    KeyCase{"ModifierTwice", "Ctrl+Ctrl+S", nullptr},
                    KeyCase{"UnknownModifier", "Hyper+S", nullptr},
                    KeyCase{"NotALetterOrDigit", "Ctrl+Alt+F1", nullptr},
                    KeyCase{"NoKey", "Ctrl+Alt+", nullptr}, KeyCase{"Empty", "", nullptr}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// --- Screens and positions -------------------------------------------------------------------

const std::vector<ScreenRect> kLaptop{{0, 0, 1366, 768}};
// The external screen sits right of the laptop screen at x 1366, so the docked set spans x 0 to
// 3286; it is listed first so that the sorting in screenArrangement is exercised.
const std::vector<ScreenRect> kDocked{{1366, 0, 1920, 1080}, {0, 0, 1366, 768}};

TEST(ScreenArrangementTest, SameScreensAnyOrderOneName) {
    // Each screen is written as width x height followed by its signed x and y offsets, joined by
    // commas in sorted order, so both orders give the same name.
    EXPECT_EQ(screenArrangement(kDocked), "1366x768+0+0,1920x1080+1366+0");
    EXPECT_EQ(screenArrangement({kDocked[1], kDocked[0]}), screenArrangement(kDocked));
    EXPECT_NE(screenArrangement(kLaptop), screenArrangement(kDocked));
    // A negative offset takes a minus sign in place of the plus, as for a screen left of and above
    // the origin.
    EXPECT_EQ(screenArrangement({{-1920, -10, 1920, 1080}}), "1920x1080-1920-10");
}

struct PlaceCase {
    const char* name;
    WindowPosition position;
    bool onScreens;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PositionOnScreensTest : public testing::TestWithParam<PlaceCase> {};

// A 400 x 300 window on the docked arrangement.
TEST_P(PositionOnScreensTest, NeedsItsTopStripOnAScreen) {
    // true means the position may be used for a 400 x 300 window on the docked screens.
    EXPECT_EQ(positionOnScreens(GetParam().position, 400, 300, kDocked), GetParam().onScreens);
}

// The right edge is 1366 + 1920 = 3286, so a left edge at 3222 leaves 64 pixels of width on screen
// and is kept, while 3223 leaves 63 and is refused. At x 100 only the laptop screen lies below, so
// a top at 760 keeps just 8 of its 768 rows and is refused, as is a top above y 0; a window
// straddling both screens at x 1200 counts.
INSTANTIATE_TEST_SUITE_P(
    Places, PositionOnScreensTest,
    testing::Values(PlaceCase{"Inside", {100, 100}, true},
                    PlaceCase{"OnTheSecondScreen", {3000, 900}, true},
                    PlaceCase{"AcrossTheSeam", {1200, 50}, true},
                    PlaceCase{"MostlyOffTheRightEdge", {3286 - 64, 0}, true},
                    PlaceCase{"TooLittleLeftOnTheRight", {3286 - 63, 0}, false},
                    PlaceCase{"BelowTheLaptopScreen", {100, 760}, false},
                    PlaceCase{"AboveEveryScreen", {100, -20}, false},
                    PlaceCase{"FarAway", {-100000, 100000}, false}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// --- Values in and out -----------------------------------------------------------------------

TEST(SettingsValuesTest, RoundTrip) {
    Settings settings;
    settings.onTop = true;
    settings.globalKeys = true;
    // Index 1 is the second global key, kept under "keys/ZwischenZeit", whose default the last
    // check shows as Ctrl+Alt+Z.
    settings.keys[1] = *parseKeyCombination("Super+Shift+1");
    settings.positions[screenArrangement(kDocked)] = {-5, 20};
    std::vector<std::string> problems;
    // A negative coordinate and a changed key must survive the trip to values and back with no
    // problem noted.
    EXPECT_EQ(settingsFromValues(valuesFromSettings(settings), problems), settings);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(valuesFromSettings(Settings{}).at("keys/ZwischenZeit"), "Ctrl+Alt+Z");
}

struct ValuesCase {
    const char* name;
    SettingValues values;
    std::vector<std::string> problems;
    Settings expected;
};

void PrintTo(const ValuesCase& c, std::ostream* out) { *out << c.name; }

class SettingsFromValuesTest : public testing::TestWithParam<ValuesCase> {};

TEST_P(SettingsFromValuesTest, BadValuesKeepTheirDefaults) {
    std::vector<std::string> problems;
    // Each rejected value's name is added to problems and that setting keeps its default, while
    // the other values still apply.
    EXPECT_EQ(settingsFromValues(GetParam().values, problems), GetParam().expected);
    EXPECT_EQ(problems, GetParam().problems);
}

// Expected result of GoodNextToBad: only the readable onTop and the one well-formed position
// survive.
Settings onTopWithPosition() {
    Settings settings;
    settings.onTop = true;
    settings.positions["800x600+0+0"] = {1, 2};
    return settings;
}

// Expected result of OneKeyChanged; the lower-case text reads as the same combination.
Settings keyZChanged() {
    Settings settings;
    settings.keys[1] = *parseKeyCombination("Ctrl+Shift+Z");
    return settings;
}

// Unknown names are skipped without a problem. A boolean reading "sometimes", a coordinate out of
// range and a pair not split by a comma are each reported by name. Keys are taken all or none: one
// unreadable key, or a key that collides with another default key, leaves every key at its
// default, the collision being reported as "keys".
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsFromValuesTest,
    testing::Values(
        ValuesCase{"NothingKept", {}, {}, Settings{}},
        ValuesCase{"UnknownNamesPassedOver", {{"laterVersion", "x"}}, {}, Settings{}},
        ValuesCase{"GoodNextToBad",
                   {{"onTop", "true"},
                    {"globalKeys", "sometimes"},
                    {"positions/800x600+0+0", "1,2"},
                    {"positions/1x1+0+0", "9999999,0"},
                    {"positions/2x2+0+0", "1;2"}},
                   {"globalKeys", "positions/1x1+0+0", "positions/2x2+0+0"},
                   onTopWithPosition()},
        ValuesCase{"OneKeyChanged", {{"keys/ZwischenZeit", "ctrl+shift+z"}}, {}, keyZChanged()},
        ValuesCase{"UnreadableKeyLeavesAllKeys",
                   {{"keys/ZwischenZeit", "Ctrl+Shift+Z"}, {"keys/clear", "C"}},
                   {"keys/clear"},
                   Settings{}},
        ValuesCase{"TwoKeysOnOneCombination",
                   {{"keys/ZwischenZeit", "Ctrl+Alt+S"}},
                   {"keys"},
                   Settings{}}),
    [](const testing::TestParamInfo<ValuesCase>& info) { return info.param.name; });

// The menu item names the keys in use, and apart those another program holds.
TEST(GlobalKeysMenuTextTest, NamesHeldKeysApart) {
    // Settings{}.keys holds the defaults in the order S, Z, C.
    const GlobalKeyCombinations keys = Settings{}.keys;
    EXPECT_EQ(globalKeysMenuText(keys), "Keys in any window (Ctrl+Alt+S, Ctrl+Alt+Z, Ctrl+Alt+C)");
    // The flags follow the key order; held keys move after a semicolon and are named together, and
    // with every key held there is no free part and no semicolon.
    EXPECT_EQ(globalKeysMenuText(keys, {false, true, false}),
              "Keys in any window (Ctrl+Alt+S, Ctrl+Alt+C; Ctrl+Alt+Z held by another program)");
    EXPECT_EQ(globalKeysMenuText(keys, {true, true, true}),
              "Keys in any window (Ctrl+Alt+S, Ctrl+Alt+Z, Ctrl+Alt+C held by another program)");
}

// --- A session's settings -------------------------------------------------------------------

class SessionSettingsTest : public testing::Test {
protected:
    // Builds a session over the shared fake store; each report line the session gives is collected
    // in reports so a test can count them.
    SessionSettings start(const CommandLine::Outcome& commandLine = {}) {
        return SessionSettings(store, commandLine,
                               [this](const std::string& line) { reports.push_back(line); });
    }

    FakeSettingsStore store;
    std::vector<std::string> reports;
};

TEST_F(SessionSettingsTest, CommandLineGovernsTheSessionNotLaterOnes) {
    store.kept = {{"onTop", "true"}};
    CommandLine::Outcome commandLine;
    commandLine.onTop = false;
    commandLine.globalKeys = true;
    SessionSettings settings = start(commandLine);
    EXPECT_FALSE(settings.onTop());
    EXPECT_TRUE(settings.globalKeys());
    // The command line sets onTop and globalKeys for this session only, so nothing is written and
    // the kept onTop stays "true".
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(store.kept.at("onTop"), "true");

    settings.setOnTop(true);  // what is kept already: nothing to write
    EXPECT_TRUE(settings.onTop());
    EXPECT_EQ(store.writes, 0);
    // No globalKeys is kept, so its default false already matches and nothing is written; turning
    // it on afterwards does write "true".
    settings.setGlobalKeys(false);
    EXPECT_FALSE(settings.globalKeys());
    EXPECT_EQ(store.writes, 0);
    settings.setGlobalKeys(true);
    EXPECT_EQ(store.kept.at("globalKeys"), "true");
    EXPECT_TRUE(reports.empty());
}

TEST_F(SessionSettingsTest, ResetForgetsBeforeReading) {
    store.kept = {{"onTop", "true"}};
    CommandLine::Outcome commandLine;
    commandLine.resetSettings = true;
    const SessionSettings settings = start(commandLine);
    // The reset clears the store once before reading, so the kept onTop is never seen and the
    // store ends empty.
    EXPECT_EQ(store.clears, 1);
    EXPECT_FALSE(settings.onTop());
    EXPECT_TRUE(store.kept.empty());
}

TEST_F(SessionSettingsTest, PositionPerArrangementAndOnlyOnScreen) {
    SessionSettings settings = start();
    EXPECT_FALSE(settings.positionFor(kLaptop, 400, 300));
    settings.rememberPosition(kLaptop, {50, 60});
    settings.rememberPosition(kDocked, {2000, 100});
    // Remembering the same position again writes nothing, hence two writes for three calls.
    settings.rememberPosition(kDocked, {2000, 100});
    EXPECT_EQ(store.writes, 2);
    EXPECT_EQ(settings.positionFor(kLaptop, 400, 300), (WindowPosition{50, 60}));
    EXPECT_EQ(settings.positionFor(kDocked, 400, 300), (WindowPosition{2000, 100}));

    // A position kept where too little of the window would be on the screen is not used.
    store.kept["positions/" + screenArrangement(kLaptop)] = "1310,700";
    // On the 1366 x 768 screen a 400 x 300 window at 1310, 700 keeps only 56 pixels of its width
    // on screen.
    const SessionSettings next = start();
    EXPECT_FALSE(next.positionFor(kLaptop, 400, 300));
}

struct ProblemCase {
    const char* name;
    const char* readProblem;
    const char* clearProblem;
    SettingValues kept;
    const char* report;     // the one line at start, "" for none
    int writesAfterChange;  // a store that could not be read is left as it is
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }

class SessionSettingsProblemTest : public SessionSettingsTest,
                                   public testing::WithParamInterface<ProblemCase> {};

TEST_P(SessionSettingsProblemTest, DefaultsAndOneLine) {
    const ProblemCase& c = GetParam();
    store.kept = c.kept;
    store.readProblem = c.readProblem;
    store.clearProblem = c.clearProblem;
    CommandLine::Outcome commandLine;
    // A reset is asked for only where a clear problem is planted, so CannotForget reaches the
    // clear step while the other cases read straight away.
    commandLine.resetSettings = *c.clearProblem != '\0';
    SessionSettings settings = start(commandLine);
    EXPECT_FALSE(settings.onTop());
    EXPECT_FALSE(settings.globalKeys());
    EXPECT_EQ(settings.keys(), Settings{}.keys);
    if (*c.report == '\0') {
        EXPECT_TRUE(reports.empty());
    } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.front(), c.report);
    }

    // writesAfterChange counts these two changes: a store read without trouble takes both, one
    // that could not be read or cleared takes none, and the session's own value changes either
    // way.
    settings.setOnTop(true);
    settings.rememberPosition(kLaptop, {1, 1});
    EXPECT_TRUE(settings.onTop());
    EXPECT_EQ(store.writes, c.writesAfterChange);
    // A change never adds a second report line to the one given at start.
    EXPECT_LE(reports.size(), 1u);
}

// A store that cannot be read and one that cannot be cleared give the same "Settings not read"
// line with the store's own cause. Values that load but cannot be used are listed by name, only
// they fall back to defaults, and the store stays writable.
INSTANTIATE_TEST_SUITE_P(
    Problems, SessionSettingsProblemTest,
    testing::Values(
        ProblemCase{"Unreadable",
                    "/home/u/.config/tavimor/tavimor.conf: a folder",
                    "",
                    {{"onTop", "true"}},
                    "Settings not read (/home/u/.config/tavimor/tavimor.conf: a folder); the "
                    "defaults are in force.",
                    0},
        ProblemCase{"Garbage",
                    "",
                    "",
                    {{"onTop", "\x01\x02"}, {"keys/clear", "?"}},
                    "Settings: onTop, keys/clear out of range or unreadable; the defaults are in "
                    "force for them.",
                    2},
        ProblemCase{"CannotForget",
                    "",
                    "HKCU\\Software\\Tavimor: access denied",
                    {},
                    "Settings not read (HKCU\\Software\\Tavimor: access denied); the defaults "
                    "are in force.",
                    0}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

TEST_F(SessionSettingsTest, AFailedWriteIsReportedOnceAndTheSessionGoesOn) {
    store.writeProblem = "disk full";
    SessionSettings settings = start();
    settings.setOnTop(true);
    settings.rememberPosition(kLaptop, {1, 1});
    settings.setGlobalKeys(true);
    EXPECT_TRUE(settings.onTop());
    EXPECT_TRUE(settings.globalKeys());
    EXPECT_EQ(settings.positionFor(kLaptop, 400, 300), (WindowPosition{1, 1}));
    // Three changes fail to be saved, yet only one line is reported and every change still takes
    // effect in the session.
    EXPECT_EQ(reports, std::vector<std::string>{"Settings not saved (disk full)."});
}

}  // namespace
}  // namespace tavimor
