/*
 * Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG from the environment and leaves it to
 * LanguageChoice to turn them into the user's preferred languages.
 */
#include "text/UserLanguages.h"

#include <cstdlib>
#include <string_view>

#include "text/LanguageChoice.h"

namespace tavimor {

namespace {

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty view, so no null pointer reaches LanguageChoice.
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::vector<std::string> UserLanguages::preferred() {
    return LanguageChoice::fromPosixEnvironment(variable("LANGUAGE"), variable("LC_ALL"),
                                                variable("LC_MESSAGES"), variable("LANG"));
}

}  // namespace tavimor
