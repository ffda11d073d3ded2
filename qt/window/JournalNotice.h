#pragma once

#include <QLabel>
#include <QString>

class QTimer;

namespace tavimor {

class RecordAnnouncer;

// The notice of the journal in the window (texts from JournalProblem, place and colours from
// NoticeDesign): a label over the column header, raised above it while shown, that never takes
// the focus, so the keys typed while it shows act on the stopwatch as before. stopped() shows
// that the records are not kept on disk, the cause as its tooltip; keptAgain() shows that they
// are again, for a few seconds. Each is announced once to screen readers, as a notification
// (RecordAnnouncer), wherever the focus is. A click puts the notice away.
//
// A child of the window, created and deleted with it; it owns nothing outside the window.
class JournalNotice final : public QLabel {
    Q_OBJECT
public:
    explicit JournalNotice(QWidget* window);

    void stopped(const QString& cause);
    void keptAgain();

    // The notification that announces the notice, for tests.
    const RecordAnnouncer* announcer() const { return announcer_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void present(const QString& text);

    QTimer* goes_;
    RecordAnnouncer* announcer_;
};

}  // namespace tavimor
