#include "journal/JournalingControls.h"

#include "journal/Journal.h"

namespace tavimor {

void JournalingControls::setText(TextBox box, const SharedText& text) {
    if (box == TextBox::Text1) {
        if (journal_ != nullptr) journal_->logReplaced(log_, text);
        log_ = text;
    }
    window_.setText(box, text);
}

}  // namespace tavimor
