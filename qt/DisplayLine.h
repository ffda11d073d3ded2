#pragma once

#include <QElapsedTimer>
#include <QLineEdit>

#include "SharedText.h"

// The display line: one read-only line whose text the user can select and copy. It keeps the
// exact text last set and shows it from its beginning.
//
// While the timer rewrites it every 10 ms, it shows a new text at most about every second
// frame of its screen (every third tick at 60 Hz): the exact text is always current, the
// hundredths still read as a running count, and the window does a third of the painting.
class DisplayLine final : public QLineEdit {
    Q_OBJECT
public:
    explicit DisplayLine(QWidget* parent = nullptr);

    const SharedText& exactText() const { return text_; }

    // Replaces the whole text. `frequent` lets the widget skip showing it when another
    // replacement follows within a frame or two.
    void replaceText(const SharedText& text, bool frequent);

    // Shows the exact text if a frequent replacement left it unshown.
    void showLatest();

private:
    bool paintDue() const;

    SharedText text_;
    bool pending_ = false;  // text_ is newer than the text shown
    QElapsedTimer sinceLastPaint_;
};
