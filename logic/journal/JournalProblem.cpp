/*
 * Builds each journal problem message through i18n, so each is taken from the catalogue; notice()
 * joins heading and hint with a newline, and line() puts the cause before the fixed text.
 */
#include "journal/JournalProblem.h"

#include "text/Catalogue.h"

namespace tavimor {

std::string JournalProblem::line(std::string_view cause) {
    return i18n("%1; records are not kept on disk", {cause});
}

std::string JournalProblem::heading() { return i18n("The records are not being kept on disk."); }

std::string JournalProblem::hint() {
    return i18n("They stay in the window; the journal tries again.");
}

std::string JournalProblem::notice() { return heading() + "\n" + hint(); }

std::string JournalProblem::keptAgainLine() { return i18n("records are kept on disk again"); }

std::string JournalProblem::keptAgain() { return i18n("The records are kept on disk again."); }

}  // namespace tavimor
