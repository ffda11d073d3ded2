/*
 * Writes problemLine(cause) to standard error unchanged, adding no newline and no flush.
 */
#include "app/StandardStreams.h"

#include <cstdio>
#include <string>

#include "text/ProblemLine.h"

namespace tavimor {

void reportLine(std::string_view cause) {
    const std::string line = problemLine(cause);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace tavimor
