#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavimor {

// Which translation the program speaks, from the user's preferred languages.
//
// A preference is a POSIX locale or language name ("de_DE.UTF-8", "de_AT@euro", "de") or a
// Windows language name ("de-DE"); encoding and modifier are ignored, '-' stands for '_',
// letter case does not matter. The preferences are tried in order: the first one with a
// translation of its full name ("pt_BR") or else of its language ("pt") wins. English, "C"
// and "POSIX" are the program's own language: they end the search without a translation.
namespace LanguageChoice {

// The name of the chosen translation, as one of `available` spells it; empty for English.
std::string choose(const std::vector<std::string>& preferences,
                   const std::vector<std::string>& available);

// The user's preferences on a POSIX system, as gettext reads them: the colon-separated
// LANGUAGE list, then the locale of the messages (the first set of LC_ALL, LC_MESSAGES and
// LANG). When that locale is exactly "C" or "POSIX" (or none is set) it alone counts and
// LANGUAGE is ignored, so that LC_ALL=C asks for the untranslated program.
std::vector<std::string> fromPosixEnvironment(std::string_view language, std::string_view lcAll,
                                              std::string_view lcMessages, std::string_view lang);

}  // namespace LanguageChoice

}  // namespace tavimor
