#include "window/LineShape.h"

#include <QPainter>
#include <QPen>

namespace tavimor {

LineShape::LineShape(const QLine& line, int width, const QColor& colour, QWidget* parent)
    : QWidget(parent), line_(line), width_(width), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The widget covers the line's bounding box, widened by the pen on every side.
    const int margin = (width + 1) / 2;
    const QRect box = QRect(line.p1(), line.p2()).normalized();
    setGeometry(box.adjusted(-margin, -margin, margin, margin));
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = colour_.isValid() ? colour_ : palette().color(QPalette::WindowText);
    painter.setPen(QPen(colour, width_, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(line_.translated(-pos()));
}

}  // namespace tavimor
