#pragma once

#include <string>
#include <string_view>

namespace tavimor {

// The line the program writes on standard error about a problem it works around or ends on
// (settings it could not read, a global key held by another program, no display): the program's
// name, a colon, the cause, and a line end. Each window writes it where its platform's
// problems go.
std::string problemLine(std::string_view cause);

}  // namespace tavimor
