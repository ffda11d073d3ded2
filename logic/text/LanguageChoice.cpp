#include "text/LanguageChoice.h"

#include <algorithm>

#include "text/Ascii.h"

namespace tavimor {

namespace {

using Ascii::lower;
using Ascii::upper;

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

// A name's parts: "zh_Hant_TW" is zh, Hant, TW; "pt_BR" is pt, -, BR. A four-letter part is
// a script (as Windows and BCP 47 write it), any other the region; later parts are ignored.
struct Parts {
    std::string language;
    std::string script;
    std::string region;
};

Parts partsOf(const std::string& name) {
    Parts parts;
    std::size_t at = 0;
    int index = 0;
    while (at <= name.size()) {
        const std::size_t end = std::min(name.find('_', at), name.size());
        std::string part = name.substr(at, end - at);
        std::transform(part.begin(), part.end(), part.begin(), lower);
        if (index == 0) {
            parts.language = part;
        } else if (part.size() == 4 && parts.script.empty() && parts.region.empty()) {
            part[0] = upper(part[0]);
            parts.script = part;
        } else if (parts.region.empty()) {
            std::transform(part.begin(), part.end(), part.begin(), upper);
            parts.region = part;
        }
        ++index;
        at = end + 1;
    }
    return parts;
}

// The translations that may speak to a user who asks for `parts`, best first.
std::vector<std::string> candidatesFor(const Parts& parts) {
    const std::string& language = parts.language;
    const std::string regional = parts.region.empty() ? "" : language + "_" + parts.region;
    std::vector<std::string> candidates;
    const auto add = [&](const std::string& name) {
        if (!name.empty()) candidates.push_back(name);
    };
    if (language == "zh") {
        // The two scripts are two written languages: a reader of Traditional Chinese (Taiwan,
        // Hong Kong, Macao) never gets the Simplified translation, nor the other way round.
        const bool traditionalRegion =
            parts.region == "TW" || parts.region == "HK" || parts.region == "MO";
        const bool traditional =
            parts.script == "Hant" || (parts.script.empty() && traditionalRegion);
        // A region's own translation only where it is written in the script asked for.
        if (traditional == traditionalRegion) add(regional);
        if (traditional) {
            add("zh_TW");
            add("zh_Hant");
        } else {
            add("zh_CN");
            add("zh_Hans");
            add("zh");
        }
        return candidates;
    }
    add(regional);
    add(language);
    // Portugal's (and every other country's) Portuguese takes Brazil's before English.
    if (language == "pt") add("pt_BR");
    return candidates;
}

}  // namespace

std::string LanguageChoice::choose(const std::vector<std::string>& preferences,
                                   const std::vector<std::string>& available) {
    for (const std::string& preference : preferences) {
        const std::string name = nameOf(preference);
        if (name.empty()) continue;
        if (isUntranslated(name)) return {};
        const Parts parts = partsOf(name);
        for (const std::string& wanted : candidatesFor(parts)) {
            for (const std::string& translation : available) {
                if (sameName(translation, wanted)) return translation;
            }
        }
        if (parts.language == "en") return {};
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
