#pragma once

#include <QAccessibleWidget>

namespace tavimor {

class RecordNotice;

// How assistive tools see a RecordNotice: a notification named by its record. Orca presents
// a notification when it appears, wherever the focus is.
class AccessibleRecordNotice final : public QAccessibleWidget {
public:
    explicit AccessibleRecordNotice(RecordNotice* notice);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
};

}  // namespace tavimor
