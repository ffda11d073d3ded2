#pragma once

#include "core/Form1Controls.h"
#include "core/SharedText.h"

namespace tavimor {

class Journal;

// The window's controls as Form1 reaches them, with a journal told of what Form1 writes to the
// record log: each replacement of Text1 goes to the journal with the text it replaces, then to
// the window's controls. Every other operation goes straight through.
//
// Form1 is the log's only writer, so the text last written here is the one the box holds. The
// controls and the journal must outlive their use here.
class JournalingControls final : public Form1Controls {
public:
    explicit JournalingControls(Form1Controls& window) : window_(window) {}

    // The journal told of every change of the log from now on; none when null.
    void setJournal(Journal* journal) { journal_ = journal; }
    Journal* journal() const { return journal_; }

    // Whether Form1 last turned Timer1 on: a run is on.
    bool timerEnabled() const { return timerEnabled_; }

    SharedText getText(TextBox box) const override { return window_.getText(box); }
    void setText(TextBox box, const SharedText& text) override;
    void setVisible(Button button, bool visible) override { window_.setVisible(button, visible); }
    void setFocus(Button button) override { window_.setFocus(button); }
    void setTimerEnabled(bool enabled) override {
        timerEnabled_ = enabled;
        window_.setTimerEnabled(enabled);
    }
    void showForm() override { window_.showForm(); }

private:
    Form1Controls& window_;
    Journal* journal_ = nullptr;
    SharedText log_;  // the text last written to Text1
    bool timerEnabled_ = false;
};

}  // namespace tavimor
