#include "window/MouseDownButton.h"

#include <QMouseEvent>
#include <QPointer>

namespace tavimor {

MouseDownButton::MouseDownButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void MouseDownButton::mousePressEvent(QMouseEvent* event) {
    QPointer<MouseDownButton> self(this);
    emit mouseDown();
    // The handler may have hidden this button; only a button still on screen shows the press.
    if (self && isVisible()) {
        QPushButton::mousePressEvent(event);
    } else {
        event->accept();
    }
}

}  // namespace tavimor
