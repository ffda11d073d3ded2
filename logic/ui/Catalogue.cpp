/*
 * Gives each English key back as its own text and fills numbered placeholders in it. The
 * formatting overload reads its pattern through the lookup, so both overloads see the same text.
 */
#include "ui/Catalogue.h"

#include <map>

namespace tavimor {

const std::string& tr(std::string_view english) {
    // Until a translation is chosen every text is its English key, kept for the program's life.
    static std::map<std::string, std::string, std::less<>> english_texts;
    auto found = english_texts.find(english);
    if (found == english_texts.end()) {
        found = english_texts.emplace(std::string(english), std::string(english)).first;
    }
    return found->second;
}

std::string tr(std::string_view english, std::initializer_list<std::string_view> args) {
    const std::string& pattern = tr(english);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A '%' at the very end, or before anything other than '%' or 1-9, is copied as it is. A
        // placeholder past the args, such as %3 with two args, gives nothing. Example: "%1 of %2"
        // with {"a","b"} gives "a of b".
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9') {
                const auto index = static_cast<std::size_t>(next - '1');
                if (index < args.size()) out += *(args.begin() + index);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace tavimor
