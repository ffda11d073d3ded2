#pragma once

#include <string_view>

namespace tavimor {

// Writes a problem line (problemLine: "tavimor: " and `cause`, UTF-8) to standard error: a
// setting that could not be read or saved, a global key held by another program, a start that
// failed.
void reportLine(std::string_view cause);

}  // namespace tavimor
