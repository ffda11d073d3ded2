/*
 * Turns kEntries and the session's facts into the menu lines the windows show, leaving out hidden
 * items and any separator that would open the menu, end it or stand beside another. Also gives
 * each item's entry and translated text.
 */
#include "design/LogMenuItems.h"

#include <algorithm>

namespace tavimor {

namespace {

using LogMenuItems::Facts;
using LogMenuItems::Item;

// ContinueRun and LeaveRun show with an offered run, and OnTop and GlobalKeys once the window
// gives its settings' items. Every other item always shows.
bool shown(Item item, const Facts& facts) {
    switch (item) {
        case Item::ContinueRun:
        case Item::LeaveRun:
            return facts.runOffered;
        case Item::OnTop:
        case Item::GlobalKeys:
            return facts.settingsItems;
        default:
            return true;
    }
}

bool enabled(Item item, const Facts& facts) {
    switch (item) {
        case Item::Copy:
            return facts.selection;
        case Item::SelectAll:
            return !facts.logEmpty;
        case Item::OpenJournalFolder:
            return facts.journalFolder;
        case Item::OnTop:
            return facts.onTopAvailable;
        case Item::GlobalKeys:
            return facts.globalKeysAvailable;
        default:
            return true;
    }
}

}  // namespace

std::vector<LogMenuItems::Line> LogMenuItems::lines(const Facts& facts) {
    std::vector<Line> result;
    bool separate = false;  // a separator came since the last item shown
    for (const Entry& entry : kEntries) {
        if (entry.item == Item::Separator) {
            // A separator is only remembered, and only after something is shown, then emitted
            // before the next shown item. When OnTop and GlobalKeys are hidden, the last separator
            // is remembered but never added.
            separate = !result.empty();
        } else if (shown(entry.item, facts)) {
            if (separate) result.push_back({Item::Separator, true});
            separate = false;
            result.push_back({entry.item, enabled(entry.item, facts)});
        }
    }
    return result;
}

const LogMenuItems::Entry& LogMenuItems::entry(Item item) {
    return *std::find_if(kEntries.begin(), kEntries.end(),
                         [item](const Entry& e) { return e.item == item; });
}

std::string LogMenuItems::text(Item item) {
    const std::string_view english = entry(item).text;
    // Separators and the settings' items have empty text and get an empty string without a
    // catalogue lookup.
    return english.empty() ? std::string() : i18n(english);
}

}  // namespace tavimor
