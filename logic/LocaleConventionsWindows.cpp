#include <windows.h>

#include "LocaleConventions.h"
#include "WideText.h"
#include "WindowsTimePicture.h"

namespace {

// One of the user's regional settings as UTF-8; empty where Windows has none.
std::string userLocaleInfo(LCTYPE type) {
    wchar_t buffer[128];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
    if (length <= 1) return {};
    return toUtf8(std::wstring_view(buffer, static_cast<std::size_t>(length - 1)));
}

}  // namespace

// The user's regional settings: decimal symbol and long time format.
LocaleConventions LocaleConventions::fromEnvironment() {
    LocaleConventions conventions;
    const std::string separator = userLocaleInfo(LOCALE_SDECIMAL);
    if (!separator.empty()) conventions.decimalSeparator = separator;
    const WindowsTimePicture time = WindowsTimePicture::convert(userLocaleInfo(LOCALE_STIMEFORMAT));
    conventions.timePattern = time.pattern;
    return conventions;
}

LocaleConventions LocaleConventions::fromLocaleNames(const std::string&, const std::string&) {
    return fromEnvironment();
}
