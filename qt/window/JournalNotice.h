#pragma once

#include <QLabel>
#include <QString>
#include <chrono>
#include <functional>

#include "design/NoticeState.h"

class QPushButton;
class QTimer;

namespace tavimor {

class RecordAnnouncer;

// The notice of the journal in the window (texts from JournalProblem, place and colours from
// NoticeDesign; what it shows and when decided by NoticeState, which this carries out): a label
// over the column header, raised above it while shown, that never takes the focus, so the keys
// typed while it shows act on the stopwatch as before. stopped() shows that the records are not
// kept on disk, the cause as its tooltip; keptAgain() shows that they are again, for a few
// seconds. Each is announced once to screen readers, as a notification
// (RecordAnnouncer), wherever the focus is. A click puts the notice away.
//
// It also offers the run an earlier session left on (offer()): the offer's text with two
// buttons, Continue and Leave, that take no focus either; a click on either tells
// continueChosen() or leaveChosen(). A click elsewhere on it only puts it away. inform() shows
// a text for a few seconds.
//
// An announcement that comes right after a record's waits until the record has had time to be
// heard (AnnouncementPacing; the window tells the time since its last record's announcement,
// setSinceRecord); only the latest text waiting is announced.
//
// A child of the window, created and deleted with it; it owns nothing outside the window.
class JournalNotice final : public QLabel {
    Q_OBJECT
public:
    explicit JournalNotice(QWidget* window);

    void stopped(const QString& cause);
    void keptAgain();
    void offer(const QString& text);
    // Puts the offer away, if it shows.
    void withdrawOffer();
    void inform(const QString& text);

    // The offer's buttons, for tests and assistive tools.
    QPushButton* continueButton() const { return continue_; }
    QPushButton* leaveButton() const { return leave_; }

    // The notification that announces the notice, for tests.
    const RecordAnnouncer* announcer() const { return announcer_; }
    // The time since the last record was announced; none told means long ago.
    void setSinceRecord(std::function<std::chrono::milliseconds()> since) {
        state_.setSinceRecord(std::move(since));
    }
    // The announcement waiting for a record's to be heard, for tests.
    const QTimer* announcement() const { return announceLater_; }

signals:
    void continueChosen();
    void leaveChosen();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void carryOut(const NoticeState::Step& step);
    void showOfferButtons(bool shown);

    NoticeState state_;
    QTimer* goes_;
    QTimer* announceLater_;
    QPushButton* continue_;
    QPushButton* leave_;
    RecordAnnouncer* announcer_;
};

}  // namespace tavimor
