#pragma once

#include <QElapsedTimer>
#include <QLineEdit>

#include "SharedText.h"

// The display line: one read-only line whose text the user can select and copy. It keeps the
// exact text last set and shows it from its beginning.
//
// While the timer rewrites it every 10 ms, it paints at most about once per frame of its
// screen: the text is always current, but a repaint less than three quarters of a frame after
// the last one is left to the next refresh.
class DisplayLine final : public QLineEdit {
    Q_OBJECT
public:
    explicit DisplayLine(QWidget* parent = nullptr);

    const SharedText& exactText() const { return text_; }

    // Replaces the whole text. `frequent` allows the repaint to wait for the next frame.
    void replaceText(const SharedText& text, bool frequent);

private:
    bool paintDue() const;

    SharedText text_;
    QElapsedTimer sinceLastPaint_;
};
