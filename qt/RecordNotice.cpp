/*
 * An invisible, unfocusable, zero-sized widget that stores a message and, only when assistive
 * tools are active, raises an ObjectShow event so they pick it up.
 */
#include "RecordNotice.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace tavimor {

RecordNotice::RecordNotice(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DontShowOnScreen);
    setGeometry(0, 0, 0, 0);
}

void RecordNotice::announce(const QString& message) {
    message_ = message;
    if (!QAccessible::isActive()) return;
    QAccessibleEvent appeared(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

}  // namespace tavimor
