/*
 * Expands the time pattern byte by byte: a '%' followed by a known field writes that field of the
 * time, and every other byte is copied. appendNumber writes up to two digits with an optional pad,
 * and twelveHour maps the hour to 1 to 12.
 */
#include "format/TimePattern.h"

namespace tavimor {

namespace {

void appendNumber(std::string& out, int value, char pad) {
    // Pad '0' writes 7 as "07", pad ' ' as " 7", and '\0' as "7".
    if (value < 10) {
        if (pad != '\0') out += pad;
    } else {
        out += static_cast<char>('0' + value / 10);
    }
    out += static_cast<char>('0' + value % 10);
}

// 0 and 12 give 12, 13 gives 1.
int twelveHour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

}  // namespace

std::string expandTimePattern(const LocaleConventions& conventions, const TimeOfDay& time) {
    const std::string& pattern = conventions.timePattern;
    std::string out;
    out.reserve(pattern.size() + 8);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' as the last byte has no field after it and is copied as it stands.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const char field = pattern[i + 1];
        const bool unpadded = field == '-' && i + 2 < pattern.size();
        const char unpaddedField = unpadded ? pattern[i + 2] : '\0';
        if (unpadded && (unpaddedField == 'H' || unpaddedField == 'I')) {
            appendNumber(out, unpaddedField == 'H' ? time.hour : twelveHour(time.hour), '\0');
            i += 2;
            continue;
        }
        switch (field) {
            case 'H':
                appendNumber(out, time.hour, '0');
                break;
            case 'I':
                appendNumber(out, twelveHour(time.hour), '0');
                break;
            case 'k':
                appendNumber(out, time.hour, ' ');
                break;
            case 'l':
                appendNumber(out, twelveHour(time.hour), ' ');
                break;
            case 'M':
                appendNumber(out, time.minute, '0');
                break;
            case 'S':
                appendNumber(out, time.second, '0');
                break;
            case 'p':
                out += time.hour < 12 ? conventions.amText : conventions.pmText;
                break;
            case '%':
                out += '%';
                break;
            default:
                out += '%';  // not a field: the '%' is a literal, the next byte is read anew
                continue;
        }
        ++i;
    }
    return out;
}

}  // namespace tavimor
