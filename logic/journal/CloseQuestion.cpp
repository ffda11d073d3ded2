/*
 * Turns the journal's state into the question asked before a window closes. pendingOf reads
 * whether records are held back and since when; question uses that and the way of closing to
 * decide whether to ask and with which words. The other functions only give the translated title
 * and answers.
 */
#include "journal/CloseQuestion.h"

#include "journal/Journal.h"
#include "text/Catalogue.h"
#include "time/LocalDateTime.h"

namespace tavimor {

CloseQuestion::Pending CloseQuestion::pendingOf(const Journal* journal) {
    if (journal == nullptr || !journal->pending()) return {};
    return {true, journal->pendingSince()};
}

std::optional<std::string> CloseQuestion::question(Closing how, const Pending& pending) {
    if (how != Closing::ByUser || !pending.any) return std::nullopt;
    // A pending state with no time gets the wording that names no time.
    if (!pending.since) {
        return i18n("Some records are not on disk. If the window closes now, they are lost.");
    }
    return i18n("The records since %1 are not on disk. If the window closes now, they are lost.",
                {isoTime(*pending.since)});
}

std::string CloseQuestion::title() { return i18n("Records not on disk"); }
std::string CloseQuestion::saveAs() { return i18n("Save the log as…"); }
std::string CloseQuestion::closeAnyway() { return i18n("Close anyway"); }
std::string CloseQuestion::cancel() { return i18n("Cancel"); }

}  // namespace tavimor
