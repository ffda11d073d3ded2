#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tavimor {

// The program's own texts in the user's language: every text it shows or prints beyond the
// window's fixed German texts (menus, button descriptions and tooltips, messages, --help,
// errors). The key of a text is its English form, as a gettext msgid; a language is one
// translation file beside the sources, and a text without a translation stays English.
//
// The language is chosen once at start, before the first text is asked for; until then, and
// where no chosen language has a translation, the texts are English.

// The text `english` in the chosen language, UTF-8. The reference stays valid for the life of
// the program.
const std::string& tr(std::string_view english);

// tr(english) with %1 ... %9 replaced by `args` in order; "%%" is a literal "%".
std::string tr(std::string_view english, std::initializer_list<std::string_view> args);

}  // namespace tavimor
