#include "LocaleConventions.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// The locale name that POSIX gives a category: LC_ALL wins, then the category's own
// variable, then LANG; nothing set means "C".
std::string localeNameFor(const char* categoryVariable) {
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

// Drops time-zone fields (%Z, %z) and the blanks that lead up to them: the log's time stamp
// is a bare time of day.
std::string withoutTimeZone(const std::string& pattern) {
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char field = pattern[i + 1];
            if (field == 'Z' || field == 'z') {
                while (!result.empty() && result.back() == ' ') result.pop_back();
                ++i;
                continue;
            }
            result += pattern[i];
            result += field;
            ++i;
            continue;
        }
        result += pattern[i];
    }
    return result;
}

}  // namespace

LocaleConventions LocaleConventions::fromLocaleNames(const std::string& numericName,
                                                     const std::string& timeName) {
    LocaleConventions conventions;

    try {
        const std::locale numeric(numericName.empty() ? "C" : numericName.c_str());
        conventions.decimalSeparator =
            std::string(1, std::use_facet<std::numpunct<char>>(numeric).decimal_point());
    } catch (const std::runtime_error&) {
        // The machine lacks this locale: keep the point.
    }

    try {
        const std::string name = timeName.empty() ? "C" : timeName;
        const std::locale time(name.c_str());
        locale_t posixTime = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
        if (posixTime != static_cast<locale_t>(nullptr)) {
            const std::string pattern = withoutTimeZone(nl_langinfo_l(T_FMT, posixTime));
            freelocale(posixTime);
            if (!pattern.empty()) {
                conventions.timePattern = pattern;
                conventions.timeLocale = time;
            }
        }
    } catch (const std::runtime_error&) {
        // The machine lacks this locale: keep the 24-hour "C" layout.
    }

    return conventions;
}

LocaleConventions LocaleConventions::fromEnvironment() {
    return fromLocaleNames(localeNameFor("LC_NUMERIC"), localeNameFor("LC_TIME"));
}
