#include "text/LanguageChoice.h"

#include <algorithm>

namespace tavimor {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

// "de_DE.UTF-8@euro" and "de-DE" both give "de_DE".
std::string nameOf(std::string_view preference) {
    std::string name(preference.substr(0, preference.find_first_of(".@")));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

bool isUntranslated(std::string_view locale) {
    const std::string name = nameOf(locale);
    return name == "C" || name == "POSIX";
}

}  // namespace

std::string LanguageChoice::choose(const std::vector<std::string>& preferences,
                                   const std::vector<std::string>& available) {
    for (const std::string& preference : preferences) {
        const std::string name = nameOf(preference);
        if (name.empty()) continue;
        if (isUntranslated(name)) return {};
        const std::string language = name.substr(0, name.find('_'));
        for (const std::string_view wanted : {std::string_view(name), std::string_view(language)}) {
            for (const std::string& translation : available) {
                if (sameName(translation, wanted)) return translation;
            }
        }
        if (sameName(language, "en")) return {};
    }
    return {};
}

std::vector<std::string> LanguageChoice::fromPosixEnvironment(std::string_view language,
                                                              std::string_view lcAll,
                                                              std::string_view lcMessages,
                                                              std::string_view lang) {
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    if (locale.empty()) locale = "C";
    // gettext's rule: only the plain C locale overrides LANGUAGE; "C.UTF-8" does not.
    if (locale == "C" || locale == "POSIX") return {std::string(locale)};
    std::vector<std::string> preferences;
    while (!language.empty()) {
        const std::size_t colon = language.find(':');
        const std::string_view entry = language.substr(0, colon);
        if (!entry.empty()) preferences.emplace_back(entry);
        language.remove_prefix(colon == std::string_view::npos ? language.size() : colon + 1);
    }
    preferences.emplace_back(locale);
    return preferences;
}

}  // namespace tavimor
