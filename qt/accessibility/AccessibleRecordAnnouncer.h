#pragma once

#include <QAccessibleWidget>

namespace tavimor {

class RecordAnnouncer;

// How assistive tools see a RecordAnnouncer: a notification named by its record. Orca presents
// a notification when it appears, wherever the focus is.
class AccessibleRecordAnnouncer final : public QAccessibleWidget {
public:
    explicit AccessibleRecordAnnouncer(RecordAnnouncer* notice);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
};

}  // namespace tavimor
