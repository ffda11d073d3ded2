#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavimor {

// Reads a gettext translation file (.po, UTF-8): each entry's msgid with its msgstr, or with
// its msgstr[0], msgstr[1], ... when it has plural forms (msgid_plural), all unquoted and
// unescaped, strings split over several lines joined; and the rule of the plural forms, the
// header's Plural-Forms (read by PluralRule).
//
// Only what the program can show is kept: entries marked fuzzy, entries with an empty
// msgstr (or any empty msgstr[i], or forms not numbered 0, 1, ... in order), entries with a
// context (msgctxt) and obsolete entries ("#~") are left out, as is the header (the empty
// msgid) but for its Plural-Forms. A line the reader does not understand is skipped; a
// translation file never stops the program.
namespace PoFile {

using Translations = std::map<std::string, std::string, std::less<>>;
// By the English singular (the msgid): the forms in the language's order.
using PluralTranslations = std::map<std::string, std::vector<std::string>, std::less<>>;

struct Contents {
    Translations texts;
    PluralTranslations plurals;
    std::string pluralForms;  // the header's "Plural-Forms: " value; empty when none
    bool operator==(const Contents&) const = default;
};

Contents read(std::string_view text);

}  // namespace PoFile

}  // namespace tavimor
