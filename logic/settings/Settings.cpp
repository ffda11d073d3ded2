/*
 * Converts between Settings and the store's name→text pairs, and provides the parsing, naming and
 * screen checks they rely on. settingsFromValues starts from defaults and overwrites a field only
 * from a value it can parse, collecting the names of the rest in `problems`. valuesFromSettings
 * writes every field back as text, with key combinations through keyCombinationText and positions
 * as "x,y" under their screenArrangement name. The menu and report texts are built with i18n in
 * the chosen language.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <tuple>

#include "text/Ascii.h"
#include "text/Catalogue.h"

namespace tavimor {

namespace {

constexpr std::string_view kOnTop = "onTop";
constexpr std::string_view kGlobalKeysOn = "globalKeys";
constexpr std::string_view kKeysGroup = "keys/";
constexpr std::string_view kPositionsGroup = "positions/";
// Far beyond any desktop, yet far from int's limits when a size is added.
constexpr int kCoordinateLimit = 1'000'000;

using Ascii::trimmed;
using Ascii::upper;

// Compares ASCII letters without regard to case, so "CTRL" matches "Ctrl"; texts of different
// lengths never match.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

// Accepts true or false in any case, or 1 or 0, with blanks around them; "yes" or an empty text
// give nothing.
std::optional<bool> parseBool(std::string_view text) {
    text = trimmed(text);
    if (sameWord(text, "true") || text == "1") return true;
    if (sameWord(text, "false") || text == "0") return false;
    return std::nullopt;
}

// from_chars must consume the whole trimmed text: "12px" stops early and is refused, as is
// anything beyond ±1,000,000 or beyond int.
std::optional<int> parseCoordinate(std::string_view text) {
    text = trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < -kCoordinateLimit || value > kCoordinateLimit) return std::nullopt;
    return value;
}

// Splits at the first comma: " 100 , 200 " gives {100, 200}, but "100,200,3" fails, since "200,3"
// is not one number.
std::optional<WindowPosition> parsePosition(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = parseCoordinate(text.substr(0, comma));
    const auto y = parseCoordinate(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return WindowPosition{*x, *y};
}

// The overlap of two spans [a, a + aLength) and [b, b + bLength); 64-bit, as a sum may not fit.
long long overlap(long long a, long long aLength, long long b, long long bLength) {
    // Example: spans [100, 900) and [0, 1920) overlap by min(900, 1920) − max(100, 0) = 800;
    // disjoint spans give a negative difference, which is clamped to 0.
    return std::max(0LL, std::min(a + aLength, b + bLength) - std::max(a, b));
}

}  // namespace

std::optional<KeyCombination> parseKeyCombination(std::string_view text) {
    KeyCombination combination;
    // Each pass takes the text before the next '+' as a modifier, or, when no '+' remains, as the
    // key: "ctrl + alt+s" yields Ctrl, then Alt, then 'S'.
    while (true) {
        const std::size_t plus = text.find('+');
        const std::string_view part = trimmed(text.substr(0, plus));
        if (plus == std::string_view::npos) {
            // A key of several characters such as "F1", an empty key as in "Ctrl+", or a byte
            // outside ASCII letters and digits is refused.
            if (part.size() != 1) return std::nullopt;
            const char key = upper(part.front());
            if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return std::nullopt;
            combination.key = key;
            break;
        }
        bool* modifier = nullptr;
        if (sameWord(part, "Ctrl") || sameWord(part, "Control")) modifier = &combination.control;
        if (sameWord(part, "Alt")) modifier = &combination.alt;
        if (sameWord(part, "Shift")) modifier = &combination.shift;
        if (sameWord(part, "Super") || sameWord(part, "Win") || sameWord(part, "Meta")) {
            modifier = &combination.super;
        }
        if (modifier == nullptr || *modifier) return std::nullopt;  // unknown, or twice
        *modifier = true;
        text.remove_prefix(plus + 1);
    }
    if (!combination.control && !combination.alt && !combination.super) return std::nullopt;
    return combination;
}

std::string keyCombinationText(const KeyCombination& combination) {
    std::string text;
    if (combination.control) text += "Ctrl+";
    if (combination.alt) text += "Alt+";
    if (combination.shift) text += "Shift+";
    if (combination.super) text += "Super+";
    text += combination.key;
    return text;
}

std::string screenArrangement(const std::vector<ScreenRect>& screens) {
    std::vector<ScreenRect> sorted = screens;
    std::sort(sorted.begin(), sorted.end(), [](const ScreenRect& a, const ScreenRect& b) {
        return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
    });
    std::string name;
    for (const ScreenRect& screen : sorted) {
        // Four ints of at most 11 characters each, plus "x" and the terminator, fit in 64 bytes.
        char piece[64];
        // %+d always writes a sign: a screen 1280 by 1024 at x=1920, y=0 becomes
        // "1280x1024+1920+0", and one to the left of the origin gets "-1280".
        std::snprintf(piece, sizeof piece, "%dx%d%+d%+d", screen.width, screen.height, screen.x,
                      screen.y);
        if (!name.empty()) name += ',';
        name += piece;
    }
    return name;
}

bool positionOnScreens(WindowPosition position, int width, int height,
                       const std::vector<ScreenRect>& screens) {
    constexpr long long kGrabWidth = 64;
    constexpr long long kGrabHeight = 16;
    // Example: a window 300 wide and 200 high needs 64 pixels across and 16 down; one only 40 wide
    // needs all 40 across. A size of 0 or less counts as 1.
    const long long needWidth = std::min<long long>(kGrabWidth, std::max(width, 1));
    const long long needHeight = std::min<long long>(kGrabHeight, std::max(height, 1));
    for (const ScreenRect& screen : screens) {
        // Across measures the whole width against one screen, but down only the top strip, so a
        // tall window whose bottom runs off the screen still passes. A window at x=1880, 300 wide,
        // on a screen spanning 0 to 1920, overlaps by 40, which is fewer than 64, so it fails on
        // that screen.
        const long long across = overlap(position.x, std::max(width, 1), screen.x, screen.width);
        const long long down = overlap(position.y, needHeight, screen.y, screen.height);
        if (across >= needWidth && down >= needHeight) return true;
    }
    return false;
}

Settings settingsFromValues(const SettingValues& values, std::vector<std::string>& problems) {
    Settings settings;
    // A missing name silently keeps its default; only a value that is present but unreadable
    // counts as a problem.
    const auto readBool = [&](std::string_view name, bool& into) {
        const auto found = values.find(std::string(name));
        if (found == values.end()) return;
        if (const auto value = parseBool(found->second)) {
            into = *value;
        } else {
            problems.emplace_back(name);
        }
    };
    readBool(kOnTop, settings.onTop);
    readBool(kGlobalKeysOn, settings.globalKeys);

    // Keys are parsed into a copy and taken over only if all of them parse and no two are equal,
    // so the three combinations are never a mix of read and default ones.
    GlobalKeyCombinations keys = settings.keys;
    bool keysRead = true;
    for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
        const std::string name = std::string(kKeysGroup) + std::string(kGlobalKeys[i].name);
        const auto found = values.find(name);
        if (found == values.end()) continue;
        if (const auto combination = parseKeyCombination(found->second)) {
            keys[i] = *combination;
        } else {
            problems.push_back(name);
            keysRead = false;
        }
    }
    // Pairwise check: StartStopp and clear both set to Ctrl+Alt+S make keysRead false.
    for (std::size_t i = 0; keysRead && i < keys.size(); ++i) {
        for (std::size_t k = i + 1; k < keys.size(); ++k) {
            if (keys[i] == keys[k]) keysRead = false;
        }
    }
    if (keysRead) {
        settings.keys = keys;
    } else if (std::find_if(problems.begin(), problems.end(), [](const std::string& p) {
                   return p.rfind(kKeysGroup, 0) == 0;
               }) == problems.end()) {
        problems.emplace_back(std::string(kKeysGroup).substr(0, kKeysGroup.size() - 1));
    }

    // Every name under "positions/" is read; an empty arrangement ("positions/" alone) or an
    // unreadable value is named as a problem, in the map's name order.
    for (const auto& [name, value] : values) {
        if (name.rfind(kPositionsGroup, 0) != 0) continue;
        const std::string arrangement = name.substr(kPositionsGroup.size());
        if (const auto position = parsePosition(value); position && !arrangement.empty()) {
            settings.positions[arrangement] = *position;
        } else {
            problems.push_back(name);
        }
    }
    return settings;
}

SettingValues valuesFromSettings(const Settings& settings) {
    SettingValues values;
    // Every field is written, defaults included, so the store holds a complete set after each
    // write.
    values[std::string(kOnTop)] = settings.onTop ? "true" : "false";
    values[std::string(kGlobalKeysOn)] = settings.globalKeys ? "true" : "false";
    for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
        values[std::string(kKeysGroup) + std::string(kGlobalKeys[i].name)] =
            keyCombinationText(settings.keys[i]);
    }
    for (const auto& [arrangement, position] : settings.positions) {
        values[std::string(kPositionsGroup) + arrangement] =
            std::to_string(position.x) + "," + std::to_string(position.y);
    }
    return values;
}

std::string onTopMenuText() { return i18n("Always on top"); }

std::string globalKeysMenuText(const GlobalKeyCombinations& keys, const GlobalKeysHeld& held) {
    std::string inUse;
    std::string heldElsewhere;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Each combination goes into one of two comma-separated lists, depending on whether
        // another program holds it; the three texts below cover none held, all held, and a mix.
        std::string& list = held[i] ? heldElsewhere : inUse;
        if (!list.empty()) list += ", ";
        list += keyCombinationText(keys[i]);
    }
    if (heldElsewhere.empty()) return i18n("Keys in any window (%1)", {inUse});
    if (inUse.empty())
        return i18n("Keys in any window (%1 held by another program)", {heldElsewhere});
    return i18n("Keys in any window (%1; %2 held by another program)", {inUse, heldElsewhere});
}

std::string onTopUnavailableText() {
    return i18n("Always on top (Wayland lets no program keep its window on top)");
}

std::string globalKeysUnavailableText() {
    return i18n("Keys in any window (this desktop offers no global shortcuts)");
}

std::string globalKeyTakenText(const KeyCombination& combination) {
    return i18n("The global key %1 is held by another program; the other keys work.",
                {keyCombinationText(combination)});
}

}  // namespace tavimor
