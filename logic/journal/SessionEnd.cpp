/*
 * Builds the comment line that closes a running session's journal, and uses the controls to choose
 * whether the journal finishes with that line or with nothing added.
 */
#include "journal/SessionEnd.h"

#include "core/Form1.h"
#include "journal/Journal.h"
#include "journal/JournalWords.h"
#include "journal/JournalingControls.h"

namespace tavimor {

std::string SessionEnd::runningLine(const std::string& elapsed, const LocalDateTime& at) {
    return std::string(JournalWords::kEndedPrefix)
        .append(elapsed)
        .append(JournalWords::kEndedAt)
        .append(at.isoDate())
        .append(" ")
        .append(at.isoTime())
        .append(JournalWords::kLineBreak);
}

void SessionEnd::finish(const JournalingControls& controls, const Form1& form,
                        const LocalDateTime& at) {
    Journal* journal = controls.journal();
    // Without a journal nothing is done, and the form's elapsed text is never read.
    if (journal == nullptr) return;
    if (controls.running()) {
        journal->finish(runningLine(form.elapsedText(), at));
    } else {
        journal->finish();
    }
}

}  // namespace tavimor
