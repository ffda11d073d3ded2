/*
 * Builds "tavimor: ", then the cause, then a newline.
 */
#include "text/ProblemLine.h"

namespace tavimor {

std::string problemLine(std::string_view cause) {
    std::string line = "tavimor: ";
    line += cause;
    line += '\n';
    return line;
}

}  // namespace tavimor
