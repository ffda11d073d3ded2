/*
 * Shows a RecordNotice as a notification named by the notice's message, with no other texts, and
 * marks it as never focusable.
 */
#include "AccessibleRecordNotice.h"

#include "RecordNotice.h"

namespace tavimor {

AccessibleRecordNotice::AccessibleRecordNotice(RecordNotice* notice)
    : QAccessibleWidget(notice, QAccessible::Notification) {}

QString AccessibleRecordNotice::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return static_cast<RecordNotice*>(widget())->message();
    return QString();
}

QAccessible::State AccessibleRecordNotice::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = false;
    return state;
}

}  // namespace tavimor
