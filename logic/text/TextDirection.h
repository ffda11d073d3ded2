#pragma once

#include <string_view>

namespace tavimor {

// Which way a language's text runs. The one place that decides it: both windows ask
// rightToLeft() (Catalogue.h), which asks this for the chosen language.
namespace TextDirection {

// Whether `language` ("ar", "he_IL", "fa-IR", "ur") is written right to left: Arabic, Hebrew,
// Persian, Urdu, Pashto, Sindhi, Uyghur, Central Kurdish, Dhivehi, Yiddish. Any other, and
// English, run left to right.
bool isRightToLeft(std::string_view language);

}  // namespace TextDirection

}  // namespace tavimor
