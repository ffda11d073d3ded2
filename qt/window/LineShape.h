#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

namespace tavimor {

// A straight line drawn on the window, like a ruler or an arrow stroke. It takes no input:
// clicks fall through to whatever lies below it.
class LineShape final : public QWidget {
    Q_OBJECT
public:
    // `line` is in the parent's coordinates; an invalid `colour` means the window-text colour.
    LineShape(const QLine& line, int width, const QColor& colour, QWidget* parent);

    QLine line() const { return line_; }  // in the parent's coordinates

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine line_;
    int width_;
    QColor colour_;
};

}  // namespace tavimor
