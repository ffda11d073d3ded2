/*
 * Forwards every call to an inner RecordingControls. Before Text1 changes, it tells the journal
 * what the log held and what replaces it.
 */
#pragma once

#include "RecordingControls.h"
#include "core/Form1Controls.h"
#include "core/SharedText.h"
#include "journal/Journal.h"

namespace tavimor {

// Recording controls that tell a journal of every change of the log, as the window does.
class JournalingControls final : public Form1Controls {
public:
    explicit JournalingControls(Journal& journal) : journal_(journal) {}

    SharedText getText(TextBox box) const override { return inner.getText(box); }
    void setText(TextBox box, const SharedText& text) override {
        // Runs before inner.setText, so inner.text1 still holds the old log.
        if (box == TextBox::Text1) journal_.logReplaced(inner.text1, text);
        inner.setText(box, text);
    }
    void setVisible(Button button, bool visible) override { inner.setVisible(button, visible); }
    void setFocus(Button button) override { inner.setFocus(button); }
    void setTimerEnabled(bool enabled) override { inner.setTimerEnabled(enabled); }
    void showForm() override { inner.showForm(); }

    RecordingControls inner;

private:
    // Held by reference, so the journal must outlive these controls.
    Journal& journal_;
};

}  // namespace tavimor
