/*
 * Gives a RecordAnnouncer the Notification role, names it by the announcer's message, and removes
 * focusable from the state it inherits.
 */
#include "accessibility/AccessibleRecordAnnouncer.h"

#include "window/RecordAnnouncer.h"

namespace tavimor {

AccessibleRecordAnnouncer::AccessibleRecordAnnouncer(RecordAnnouncer* notice)
    : QAccessibleWidget(notice, QAccessible::Notification) {}

QString AccessibleRecordAnnouncer::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return static_cast<RecordAnnouncer*>(widget())->message();
    return QString();
}

QAccessible::State AccessibleRecordAnnouncer::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Cleared so that the notice is not offered as a place for focus.
    state.focusable = false;
    return state;
}

}  // namespace tavimor
