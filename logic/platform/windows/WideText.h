#pragma once

#include <string>
#include <string_view>

namespace tavimor {

// UTF-8 <-> UTF-16 for the Windows API's wide-character calls; the program's texts are UTF-8.
// Invalid input becomes U+FFFD. Windows only.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

}  // namespace tavimor
