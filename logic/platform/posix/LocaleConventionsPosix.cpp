#include "LocaleConventionsPosix.h"

#include <langinfo.h>
#include <locale.h>

namespace tavimor {

namespace {

// One category of a named locale, or of "C" where the machine lacks that locale.
class CategoryLocale {
public:
    CategoryLocale(int mask, const std::string& name)
        : locale_(newlocale(mask, name.c_str(), static_cast<locale_t>(nullptr))) {
        if (locale_ == static_cast<locale_t>(nullptr))
            locale_ = newlocale(mask, "C", static_cast<locale_t>(nullptr));
    }
    ~CategoryLocale() {
        if (locale_ != static_cast<locale_t>(nullptr)) freelocale(locale_);
    }
    CategoryLocale(const CategoryLocale&) = delete;
    CategoryLocale& operator=(const CategoryLocale&) = delete;

    // The item's text, or "" when there is no locale at all (out of memory).
    std::string item(nl_item which) const {
        if (locale_ == static_cast<locale_t>(nullptr)) return {};
        const char* text = nl_langinfo_l(which, locale_);
        return text != nullptr ? text : "";
    }

private:
    locale_t locale_;
};

// Turns a strftime time format into the stopwatch's small pattern language: %T and %R are
// spelled out, %r becomes the locale's 12-hour format, the E and O modifiers (alternative
// eras and digits) are dropped, and so are time-zone fields with the blanks before them and
// any date field, since the time stamp is a bare time of day.
std::string toTimePattern(const std::string& format, const std::string& twelveHourFormat,
                          int depth = 0) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        const std::size_t percent = i;
        char flag = '\0';
        std::size_t j = i + 1;
        if (j < format.size() && (format[j] == '-' || format[j] == '_' || format[j] == '0' ||
                                  format[j] == '^' || format[j] == '#'))
            flag = format[j++];
        if (j < format.size() && (format[j] == 'E' || format[j] == 'O')) ++j;
        if (j >= format.size()) break;
        i = j;
        switch (format[j]) {
            case 'H':
                out += flag == '-' ? "%-H" : flag == '_' ? "%k" : "%H";
                break;
            case 'k':
                out += flag == '-' ? "%-H" : flag == '0' ? "%H" : "%k";
                break;
            case 'I':
                out += flag == '-' ? "%-I" : flag == '_' ? "%l" : "%I";
                break;
            case 'l':
                out += flag == '-' ? "%-I" : flag == '0' ? "%I" : "%l";
                break;
            case 'M':
                out += "%M";
                break;
            case 'S':
                out += "%S";
                break;
            case 'p':
            case 'P':
                out += "%p";
                break;
            case 'T':
                out += "%H:%M:%S";
                break;
            case 'R':
                out += "%H:%M";
                break;
            case 'r':
                out += depth == 0 && !twelveHourFormat.empty()
                           ? toTimePattern(twelveHourFormat, twelveHourFormat, depth + 1)
                           : "%I:%M:%S %p";
                break;
            case 'Z':
            case 'z':
                while (!out.empty() && out.back() == ' ') out.pop_back();
                break;
            case 'n':
            case 't':
                out += ' ';
                break;
            case '%':
                out += "%%";
                break;
            default:
                // A byte of a UTF-8 character is no conversion: strftime prints the spelling
                // as it stands, and so does the pattern, so that the character stays whole.
                if (static_cast<unsigned char>(format[j]) >= 0x80) {
                    out += "%%";
                    out.append(format, percent + 1, j - percent);
                }
                break;  // else a date or other field: not part of a time of day
        }
    }
    return out;
}

}  // namespace

std::string timePatternFromStrftime(const std::string& format,
                                    const std::string& twelveHourFormat) {
    return toTimePattern(format, twelveHourFormat);
}

LocaleConventions localeConventionsFromNames(const std::string& numericName,
                                             const std::string& timeName) {
    LocaleConventions conventions;

    const CategoryLocale numeric(LC_NUMERIC_MASK, numericName);
    const std::string separator = numeric.item(RADIXCHAR);
    if (!separator.empty()) conventions.decimalSeparator = separator;

    const CategoryLocale time(LC_TIME_MASK, timeName);
    const std::string pattern = timePatternFromStrftime(time.item(T_FMT), time.item(T_FMT_AMPM));
    if (!pattern.empty()) {
        conventions.timePattern = pattern;
        conventions.amText = time.item(AM_STR);
        conventions.pmText = time.item(PM_STR);
    }
    return conventions;
}

LocaleConventions LocaleConventions::fromEnvironment() {
    return localeConventionsFromNames("", "");
}

}  // namespace tavimor
