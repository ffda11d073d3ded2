#include "journal/JournalProblem.h"

#include "text/Catalogue.h"

namespace tavimor {

std::string JournalProblem::line(std::string_view cause) {
    return i18n("tavimor: %1; records are not kept on disk", {cause});
}

std::string JournalProblem::heading() { return i18n("The records are not being kept on disk."); }

}  // namespace tavimor
