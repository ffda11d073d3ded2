/*
 * Lists the user's preferred display languages as UTF-8 names, in the order Windows gives them.
 * Where that list cannot be had or is empty, the single default UI language stands in. Where that
 * also fails, the list is empty.
 */
#include "text/UserLanguages.h"

#include <windows.h>

#include "WideText.h"

namespace tavimor {

std::vector<std::string> UserLanguages::preferred() {
    std::vector<std::string> languages;
    // A list of names, each ended by a null character, the whole ended by another.
    ULONG count = 0;
    ULONG size = 0;
    // This first call passes no buffer and only asks for the size in characters, which includes
    // the final null.
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring names(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
            for (const wchar_t* name = names.c_str(); *name != L'\0'; name += wcslen(name) + 1) {
                languages.push_back(toUtf8(name));
            }
        }
    }
    if (languages.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                             LOCALE_NAME_MAX_LENGTH, 0) > 0) {
            languages.push_back(toUtf8(name));
        }
    }
    return languages;
}

}  // namespace tavimor
