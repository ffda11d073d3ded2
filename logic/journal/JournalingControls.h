#pragma once

#include <functional>
#include <string>

#include "core/Form1Controls.h"
#include "core/Records.h"
#include "core/SharedText.h"

namespace tavimor {

class Journal;

// The window's controls as Form1 reaches them, with a journal told of each record Form1
// makes (Form1Controls::recordMade): its lines, in the order made, go to the journal, then
// the record goes on to the window's controls. Every other operation goes straight through.
//
// Whether a run is on is the session's Records' (setRecords: Form1State's, in the windows);
// without them these controls keep the records they are told themselves.
//
// Beside the log's lines the journal keeps "#" lines for a later session that continues the
// run (see RunNote): after a START, the start note made by `setStartNote` (none when unset);
// after the START of a run continued from an earlier session, the continuation's lines.
//
// The controls, the journal and the records must outlive their use here.
class JournalingControls final : public Form1Controls {
public:
    // The "#" lines, CR LF ended, that follow a new run's START line in the journal.
    using StartNote = std::function<std::string(const Record& start)>;

    explicit JournalingControls(Form1Controls& window) : window_(window) {}

    // The journal told of every record from now on; none when null.
    void setJournal(Journal* journal) { journal_ = journal; }
    Journal* journal() const { return journal_; }

    // The session's records, which say whether a run is on; fed elsewhere (Form1State).
    void setRecords(const Records& records) { records_ = &records; }
    void setStartNote(StartNote note) { startNote_ = std::move(note); }
    // The lines, CR LF ended, that follow the START of the next continued run; once.
    void setContinuationNote(std::string lines) { continuationNote_ = std::move(lines); }

    // Whether a run is on.
    bool running() const { return records_->running(); }

    SharedText getText(TextBox box) const override { return window_.getText(box); }
    void setText(TextBox box, const SharedText& text) override { window_.setText(box, text); }
    void setVisible(Button button, bool visible) override { window_.setVisible(button, visible); }
    void setFocus(Button button) override { window_.setFocus(button); }
    void setTimerEnabled(bool enabled) override { window_.setTimerEnabled(enabled); }
    void showForm() override { window_.showForm(); }
    void recordMade(const Record& record) override;

private:
    Form1Controls& window_;
    Journal* journal_ = nullptr;
    Records own_;  // the records told here, while no others are set
    const Records* records_ = &own_;
    StartNote startNote_;
    std::string continuationNote_;
};

}  // namespace tavimor
