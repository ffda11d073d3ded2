#pragma once

#include <string>
#include <vector>

namespace tavimor {

// The languages the user asks programs to speak, most preferred first, as the platform keeps
// them: on POSIX systems from LANGUAGE, LC_ALL, LC_MESSAGES and LANG (see
// LanguageChoice::fromPosixEnvironment); on Windows the user's preferred UI languages
// ("de-DE", ...). LanguageChoice picks the program's translation from them.
namespace UserLanguages {

std::vector<std::string> preferred();

}  // namespace UserLanguages

}  // namespace tavimor
