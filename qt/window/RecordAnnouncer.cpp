/*
 * Keeps the newest record's text on a hidden, zero-size widget and raises an ObjectShow
 * accessibility event for it.
 */
#include "window/RecordAnnouncer.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace tavimor {

RecordAnnouncer::RecordAnnouncer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DontShowOnScreen);
    setGeometry(0, 0, 0, 0);
}

void RecordAnnouncer::announce(const QString& message) {
    message_ = message;
    // The text is stored even when no assistive tool listens.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent appeared(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

}  // namespace tavimor
