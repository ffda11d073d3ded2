/*
 * Sends each record Form1 makes to the journal, with a run note after a START, before the window's
 * controls see it.
 */
#include "journal/JournalingControls.h"

#include "journal/Journal.h"

namespace tavimor {

void JournalingControls::recordMade(const Record& record) {
    if (records_ == &own_) own_.add(record);
    if (journal_ != nullptr) {
        std::string lines = record.journalLines();
        if (record.kind == RecordKind::Start) {
            if (record.continued) {
                lines += continuationNote_;
                // The continuation lines go after one continued START only, the first one made
                // after setContinuationNote.
                continuationNote_.clear();
            } else if (startNote_) {
                lines += startNote_(record);
            }
        }
        journal_->append(lines);
    }
    window_.recordMade(record);
}

}  // namespace tavimor
