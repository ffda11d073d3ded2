#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavimor {

// Which translation the program speaks, from the user's preferred languages.
//
// A preference is a POSIX locale or language name ("de_DE.UTF-8", "de_AT@euro", "de") or a
// Windows language name ("de-DE"); encoding and modifier are ignored, '-' stands for '_',
// letter case does not matter; a script ("zh-Hant-TW", "sr_Latn") is read as BCP 47 writes
// it. The preferences are tried in order: the first one with a translation of its language
// and region ("pt_BR") or else of its language ("pt") wins, with two more rules:
// - Portuguese of any other country ("pt", "pt_PT") takes Brazil's ("pt_BR") before English;
// - Chinese goes by its script: Traditional ("zh_TW", "zh_HK", "zh_MO", "zh-Hant-*") takes
//   zh_TW or zh_Hant and never the Simplified zh_CN, zh_Hans or zh; Simplified ("zh_CN",
//   "zh_SG", "zh-Hans-*", "zh") takes zh_CN, zh_Hans or zh and never the Traditional ones.
// English, "C" and "POSIX" are the program's own language: they end the search without a
// translation.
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
