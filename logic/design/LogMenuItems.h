#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/Catalogue.h"

namespace tavimor {

// The record log's context menu, the same for every window: its items in their order, the
// text of each (in the catalogue), the separators between its groups, and whether each is
// shown and enabled from what the session knows. The windows build their menus from lines()
// and keep the toolkit's work: the menu itself and what each item does.
//
//   Copy                    enabled while text is selected in the log
//   Select All              enabled while the log holds text
//   ---
//   Save log as…  (Ctrl+S)  always enabled (an empty log saves an empty file)
//   Copy as CSV             always enabled
//   Open journal folder     enabled while the session keeps a journal in a folder
//   Continue last run       shown while a run of an earlier session is offered
//   Leave last run          shown while a run of an earlier session is offered
//   ---                     with the settings' items only
//   Always on top           shown once the window gives its settings' items; enabled where
//   Keys in any window      the desktop can carry it out; checkable
//
// Copy and Select All are every text box's own: a toolkit whose text box has a menu with them
// (Qt's) keeps its texts and states. The settings' items take their texts from the settings
// (onTopMenuText(), globalKeysMenuText(), or the text that says why one is unavailable).
namespace LogMenuItems {

enum class Item {
    Separator,
    Copy,
    SelectAll,
    SaveAs,
    CopyCsv,
    OpenJournalFolder,
    ContinueRun,
    LeaveRun,
    OnTop,
    GlobalKeys,
};

struct Entry {
    Item item;
    std::string_view text;  // in English (the catalogue's id); empty: the settings' own
    char key;               // shown as Ctrl+key after the text; 0 for none
    bool checkable;
};

// Every item in the menu's order, separators between the groups.
inline constexpr std::array<Entry, 11> kEntries{{
    {Item::Copy, i18nNoop("&Copy"), 'C', false},
    {Item::SelectAll, i18nNoop("Select &All"), 'A', false},
    {Item::Separator, {}, 0, false},
    {Item::SaveAs, i18nNoop("Save log as\u2026"), 'S', false},
    {Item::CopyCsv, i18nNoop("Copy as CSV"), 0, false},
    {Item::OpenJournalFolder, i18nNoop("Open journal folder"), 0, false},
    {Item::ContinueRun, i18nNoop("Continue last run"), 0, false},
    {Item::LeaveRun, i18nNoop("Leave last run"), 0, false},
    {Item::Separator, {}, 0, false},
    {Item::OnTop, {}, 0, true},
    {Item::GlobalKeys, {}, 0, true},
}};

// What the session knows when the menu opens.
struct Facts {
    bool selection = false;            // text is selected in the log
    bool logEmpty = true;              // the log holds no text
    bool journalFolder = false;        // the session keeps a journal in a folder it can open
    bool runOffered = false;           // a run of an earlier session is offered to continue
    bool settingsItems = false;        // the window has given its settings' items
    bool onTopAvailable = false;       // the desktop lets the window stay on top
    bool globalKeysAvailable = false;  // the desktop offers keys that act in any window
};

// One line of the menu as shown: an item (or a separator) and whether it can be chosen.
struct Line {
    Item item;
    bool enabled;
    friend bool operator==(const Line&, const Line&) = default;
};

// The lines shown, in order: the items hidden by the facts left out, and a separator only
// between two shown groups.
std::vector<Line> lines(const Facts& facts);

// The item's entry in kEntries.
const Entry& entry(Item item);

// The item's text in the user's language, without its key; empty for the settings' items.
std::string text(Item item);

}  // namespace LogMenuItems

}  // namespace tavimor
