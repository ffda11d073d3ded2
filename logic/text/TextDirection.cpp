/*
 * Decides right to left by the language code alone: the name is cut at the first '_', '-', '.' or
 * '@', lowered, and looked up in a list, so "AR_eg.UTF-8" matches "ar".
 */
#include "text/TextDirection.h"

#include <algorithm>
#include <string>

namespace tavimor {

bool TextDirection::isRightToLeft(std::string_view language) {
    std::string name(language.substr(0, language.find_first_of("_-.@")));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    static constexpr std::string_view kRightToLeft[] = {"ar", "he", "iw",  "fa", "ur", "ps",
                                                        "sd", "ug", "ckb", "dv", "yi"};
    return std::find(std::begin(kRightToLeft), std::end(kRightToLeft), name) !=
           std::end(kRightToLeft);
}

}  // namespace tavimor
