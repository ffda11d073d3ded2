#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavimor {

// The program's own texts in the user's language: every text it shows or prints beyond the
// window's fixed German texts (menus, button descriptions and tooltips, messages, --help,
// errors). The key of a text is its English form, as a gettext msgid; a language is one
// translation file po/<language>.po, built into the program, and a text without a
// translation stays English. po/tavimor.pot lists every key (scripts/update-po.sh).
//
// The language is chosen once at start, before the first text is asked for; until then, and
// where no chosen language has a translation, the texts are English. Safe from any thread.

// Chooses the language of i18n() from the user's preferred languages, most preferred first
// (UserLanguages::preferred(); the rule is LanguageChoice's). Returns the chosen
// translation's name ("de"), or "en" for the program's own English.
std::string chooseLanguage(const std::vector<std::string>& preferences);

// The names of the translations built into the program ("de", ...), English not among them.
std::vector<std::string> translatedLanguages();

// The text `english` in the chosen language, UTF-8. The reference stays valid for the life of
// the program.
const std::string& i18n(std::string_view english);

// i18n(english) with %1 ... %9 replaced by `args` in order; "%%" is a literal "%".
std::string i18n(std::string_view english, std::initializer_list<std::string_view> args);

// The text for `count` things, in the chosen language's plural form for that count (by its
// file's Plural-Forms; English: `singular` for 1, `plural` otherwise), with %1 the count in
// digits and %2 ... %9 replaced by `args` in order; "%%" is a literal "%". The key is
// `singular`, the form for 1 in English, e.g.
//   i18np("%1 record is not on disk", "%1 records are not on disk", n)
// (a language's forms need not all hold %1: Arabic's for one may say "one record").
std::string i18np(std::string_view singular, std::string_view plural, unsigned long long count,
                  std::initializer_list<std::string_view> args = {});

// Whether the chosen language is written right to left (TextDirection): the menus, message
// boxes, dialogs and the notice then read and align right to left; the stopwatch window's
// fixed drawing never does.
bool rightToLeft();

// Marks a text for translation where it is written, in a table made before a language is
// chosen; it is translated with i18n() where it is shown. The text itself is unchanged.
constexpr std::string_view i18nNoop(std::string_view english) { return english; }

}  // namespace tavimor
