#include "format/LocaleConventions.h"

#include <windows.h>

#include "WideText.h"
#include "format/WindowsTimePicture.h"

namespace tavimor {

namespace {

// One of the user's regional settings as UTF-8; empty where Windows has none.
std::string userLocaleInfo(LCTYPE type) {
    wchar_t buffer[128];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
    if (length <= 1) return {};
    return toUtf8(std::wstring_view(buffer, static_cast<std::size_t>(length - 1)));
}

// The first character of a UTF-8 text (a lead byte and its continuation bytes).
std::string firstCharacter(const std::string& text) {
    std::size_t end = text.empty() ? 0 : 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(0, end);
}

}  // namespace

// The user's regional settings: the decimal symbol, the long time format and the AM and PM
// symbols. What Windows does not give keeps the defaults.
LocaleConventions LocaleConventions::fromEnvironment() {
    LocaleConventions conventions;
    const std::string separator = userLocaleInfo(LOCALE_SDECIMAL);
    if (!separator.empty()) conventions.decimalSeparator = separator;

    const WindowsTimePicture time = WindowsTimePicture::convert(userLocaleInfo(LOCALE_STIMEFORMAT));
    conventions.timePattern = time.pattern;
    conventions.amText = userLocaleInfo(LOCALE_S1159);
    conventions.pmText = userLocaleInfo(LOCALE_S2359);
    if (time.singleLetterMarker) {
        conventions.amText = firstCharacter(conventions.amText);
        conventions.pmText = firstCharacter(conventions.pmText);
    }
    return conventions;
}

}  // namespace tavimor
