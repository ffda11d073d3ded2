#pragma once

#include <QString>
#include <QWidget>

namespace tavimor {

// One notice of a new record for screen readers: a widget that is never shown, seen by
// assistive tools as a notification whose name is the record (AccessibleRecordAnnouncer).
// announce() sets the text and tells them the notification appeared; Orca speaks it then,
// without moving the focus. The text stays until the next announcement, since a screen reader
// reads it when it gets to the event.
class RecordAnnouncer final : public QWidget {
    Q_OBJECT
public:
    explicit RecordAnnouncer(QWidget* parent);

    const QString& message() const { return message_; }
    void announce(const QString& message);

private:
    QString message_;
};

}  // namespace tavimor
