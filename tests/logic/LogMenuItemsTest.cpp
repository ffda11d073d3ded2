/*
 * Checks the menu that LogMenuItems builds from a Facts value. shown() renders lines(facts) as one
 * string of names, so each parameterised case compares the whole menu at once: its order, its
 * separators and its enabled states. Each case starts from kSession and turns one or two facts
 * over with with(). A last test walks kEntries for items listed twice, checks that the lookup by
 * item returns the very entry, checks the rule tying empty texts to checkable items, and checks
 * the save key.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "design/LogMenuItems.h"

using namespace tavimor;

namespace {

using LogMenuItems::Facts;
using LogMenuItems::Item;

// The items' names in the enum's order, the separator's "|".
constexpr std::array<const char*, 10> kNames{
    "|",           "Copy",     "SelectAll", "SaveAs",    "CopyCsv", "OpenJournalFolder",
    "ContinueRun", "LeaveRun", "OnTop",     "GlobalKeys"};

// The menu as one line: each item's name, "-" after a disabled one.
std::string shown(const Facts& facts) {
    // Names are joined by single spaces, and the separator is an ordinary line rendered "|". So
    // Facts{} reads "Copy- SelectAll- | SaveAs CopyCsv OpenJournalFolder-", with "-" marking the
    // three disabled items.
    std::string menu;
    for (const LogMenuItems::Line& line : LogMenuItems::lines(facts)) {
        if (!menu.empty()) menu += ' ';
        // The cast assumes the enum's values run from 0 to 9 in kNames' order. at() throws for a
        // value past the ten names, which fails the test instead of reading out of bounds.
        menu += kNames.at(static_cast<std::size_t>(line.item));
        if (!line.enabled) menu += '-';
    }
    return menu;
}

// One menu case: a name for gtest's output and the test's own name, the facts given to lines(),
// and the expected menu as shown() renders it.
struct MenuCase {
    const char* name;
    Facts facts;
    const char* menu;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class LogMenuItemsTest : public testing::TestWithParam<MenuCase> {};

TEST_P(LogMenuItemsTest, ShowsTheItemsInOrderWithTheirStates) {
    EXPECT_EQ(shown(GetParam().facts), GetParam().menu);
}

// Every fact that enables or adds items is true except runOffered. So the Everything case shows
// all items but ContinueRun and LeaveRun, and RunOffered differs from it only by those two.
constexpr Facts kSession{.selection = true,
                         .logEmpty = false,
                         .journalFolder = true,
                         .runOffered = false,
                         .settingsItems = true,
                         .onTopAvailable = true,
                         .globalKeysAvailable = true};

// Returns a changed copy with one flag set, chosen by pointer to member. It is constexpr and
// nests, so RunOfferedNoSettings flips runOffered and then settingsItems.
constexpr Facts with(Facts facts, bool Facts::*fact, bool value) {
    facts.*fact = value;
    return facts;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, LogMenuItemsTest,
    testing::Values(
        MenuCase{"Everything", kSession,
                 "Copy SelectAll | SaveAs CopyCsv OpenJournalFolder | OnTop GlobalKeys"},
        MenuCase{"NothingYet", Facts{}, "Copy- SelectAll- | SaveAs CopyCsv OpenJournalFolder-"},
        MenuCase{"NoSelection", with(kSession, &Facts::selection, false),
                 "Copy- SelectAll | SaveAs CopyCsv OpenJournalFolder | OnTop GlobalKeys"},
        MenuCase{"EmptyLogStillSaves", with(kSession, &Facts::logEmpty, true),
                 "Copy SelectAll- | SaveAs CopyCsv OpenJournalFolder | OnTop GlobalKeys"},
        MenuCase{"NoJournal", with(kSession, &Facts::journalFolder, false),
                 "Copy SelectAll | SaveAs CopyCsv OpenJournalFolder- | OnTop GlobalKeys"},
        MenuCase{"RunOffered", with(kSession, &Facts::runOffered, true),
                 "Copy SelectAll | SaveAs CopyCsv OpenJournalFolder ContinueRun LeaveRun | "
                 "OnTop GlobalKeys"},
        MenuCase{"RunOfferedNoSettings",
                 with(with(kSession, &Facts::runOffered, true), &Facts::settingsItems, false),
                 "Copy SelectAll | SaveAs CopyCsv OpenJournalFolder ContinueRun LeaveRun"},
        MenuCase{"NoSettingsNoSeparator", with(kSession, &Facts::settingsItems, false),
                 "Copy SelectAll | SaveAs CopyCsv OpenJournalFolder"},
        MenuCase{"OnTopUnavailable", with(kSession, &Facts::onTopAvailable, false),
                 "Copy SelectAll | SaveAs CopyCsv OpenJournalFolder | OnTop- GlobalKeys"},
        MenuCase{"GlobalKeysUnavailable", with(kSession, &Facts::globalKeysAvailable, false),
                 "Copy SelectAll | SaveAs CopyCsv OpenJournalFolder | OnTop GlobalKeys-"}),
    [](const testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

// Every item once, each with a text of its own but the settings' items; Ctrl+S saves in both
// windows.
TEST(LogMenuItemsTest, EachItemOnceWithItsTextAndKey) {
    // The set catches an item listed twice in kEntries. Separator lines are skipped, so they are
    // not counted among the items.
    std::set<Item> seen;
    for (const LogMenuItems::Entry& entry : LogMenuItems::kEntries) {
        if (entry.item == Item::Separator) continue;
        EXPECT_TRUE(seen.insert(entry.item).second) << static_cast<int>(entry.item);
        // entry() must hand back the element stored in kEntries itself, compared by address, not
        // an equal copy.
        EXPECT_EQ(&LogMenuItems::entry(entry.item), &entry);
        // The settings' items take the settings' texts, which change with their state.
        EXPECT_EQ(entry.text.empty(), entry.checkable) << static_cast<int>(entry.item);
        EXPECT_EQ(LogMenuItems::text(entry.item).empty(), entry.text.empty());
    }
    // Ten names less the separator: each of the nine items must appear in kEntries exactly once.
    EXPECT_EQ(seen.size(), kNames.size() - 1);
    EXPECT_EQ(LogMenuItems::entry(Item::SaveAs).key, 'S');
}

}  // namespace
