#pragma once

#include <QPlainTextEdit>

#include "core/SharedText.h"

namespace tavimor {

// The record log's box: several read-only lines with a vertical scroll bar, whose text the
// user can select and copy. It keeps the exact text last set, CR LF line ends included, and
// shows it with plain line breaks.
//
// The log grows at the top and is replaced whole on each record. When a new text is the old
// one with a piece put in front, only that piece is inserted, so a record costs the same
// whether the log holds ten lines or a hundred thousand.
class LogBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LogBox(QWidget* parent = nullptr);

    const SharedText& text() const { return text_; }

    // Replaces the whole text and shows its beginning, with the insertion point at the start
    // of the newest record (the first line that is not empty).
    void replaceText(const SharedText& text);

    // True while replaceText() runs: the insertion point's moves on the way are not news for
    // assistive tools; if it ends up elsewhere, one move is reported at the end.
    bool replacing() const { return replacing_; }

private:
    // Lets go of the layout data of `count` lines that have just moved below the visible part.
    void releaseLinesBelowView(int count);

    SharedText text_;
    bool replacing_ = false;
};

}  // namespace tavimor
