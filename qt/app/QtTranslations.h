#pragma once

#include <string>

namespace tavimor {

// Qt's own texts in the program's language: the buttons of Qt's dialogs and message boxes
// and the log's standard menu items (Undo, Copy, Select All), from Qt's translations
// (qtbase_<language>.qm, Debian's qt6-translations-l10n). Where the system has none for the
// language, Qt's texts stay English. Also the direction of the application's windows (menus,
// message boxes, dialogs, tooltips): right to left where the chosen language is written so
// (rightToLeft()), else left to right, whatever Qt's translation says; the stopwatch window
// keeps left to right itself. Call after the application object is made and the language
// chosen; a later call replaces the language.
namespace QtTranslations {

void install(const std::string& language);

}  // namespace QtTranslations

}  // namespace tavimor
