#pragma once

#include <cstddef>
#include <string_view>

namespace tavimor {

// Tests and changes of ASCII letters, digits and blanks, the same in every locale (unlike
// <cctype>'s, which follow the C locale): what the program's own files, settings and
// language names are written in. Any other byte is left as it is.
namespace Ascii {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What trimmed() takes off unless told otherwise: spaces and tabs.
inline constexpr std::string_view kBlanks = " \t";

// `text` without the `blanks` at its front and its end.
constexpr std::string_view trimmed(std::string_view text, std::string_view blanks = kBlanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace Ascii

}  // namespace tavimor
