#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tavimor {

// Reads a gettext translation file (.po, UTF-8): each entry's msgid with its msgstr, both
// unquoted and unescaped, strings split over several lines joined.
//
// Only what the program can show is kept: entries marked fuzzy, entries with an empty
// msgstr, the header (the empty msgid), entries with a context (msgctxt) or plural forms,
// and obsolete entries ("#~") are left out. A line the reader does not understand is
// skipped; a translation file never stops the program.
namespace PoFile {

using Translations = std::map<std::string, std::string, std::less<>>;

Translations read(std::string_view text);

}  // namespace PoFile

}  // namespace tavimor
