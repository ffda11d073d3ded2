#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "core/Form1.h"
#include "core/Form1Controls.h"
#include "core/Form1State.h"
#include "core/SharedText.h"
#include "design/Form1Layout.h"
#include "design/TickGate.h"
#include "journal/JournalingControls.h"
#include "journal/SessionContinuation.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace tavimor {

class Clock;
class CloseQuestionBox;
class DisplayLine;
class Journal;
class JournalNotice;
class LineShape;
class LogBox;
class LogMenu;
class MouseDownButton;
class RecordAnnouncer;

// The stopwatch's window: a fixed-size frame with its thirteen controls. It owns the one
// Form1, hands it the controls' events, and carries out its control operations.
//
// Each new record is announced to screen readers once, as a notification (RecordAnnouncer),
// wherever the focus is; when the focus is on the log, its insertion is read instead.
//
// What becomes of the journal is told in a notice inside the window that takes no focus
// (JournalNotice). Closing the window from the window system while records are not on the
// disk asks first (CloseQuestionBox); a close by the program itself (its quitting, the end
// of the session) does not ask.
//
// A run an earlier session left on is offered in the notice and the log's menu once the look
// for it, on a thread of its own, ends (SessionContinuation): the window paints meanwhile.
//
// Timer1 (a QTimer, the platform timer) runs only while the watch runs and the window can be
// seen (TickGate): not while it is hidden, minimised, not exposed (another workspace), or the
// screen is locked or the session inactive (setSessionState). Form1 keeps Timer1 enabled
// meanwhile; the first frame after the window is seen again shows the current time, and the
// display line's text read by an assistive tool meanwhile is brought up to date first.
class Form1Window final : public QWidget, public Form1Controls {
    Q_OBJECT
public:
    explicit Form1Window(Clock& clock, QWidget* parent = nullptr);
    ~Form1Window() override;

    // Runs the load handler, which empties the boxes, sets the buttons and shows the window.
    void load();

    // The journal told of every change of the log, or none; it must outlive its use here.
    // The log's menu opens its folder.
    void setJournal(Journal* journal);
    LogMenu* logMenu() const { return logMenu_; }
    JournalNotice* journalNotice() const { return notice_; }
    CloseQuestionBox* closeQuestion() const { return closeQuestion_; }

    // Finishes the journal for the end of the program (see SessionEnd); once.
    void endSession();

    // Looks in `folder` for a run an earlier session left on (never `ownJournal`'s) and offers
    // it once found; once.
    void lookForRun(const std::string& folder, const std::string& ownJournal);
    // Continues the offered run, waiting for the look if under way, and tells in the notice
    // what came of a try; returns whether it continued one.
    bool continueRun();
    // Continues the run once the look ends (a window opened by --continue); where nothing is
    // found, the notice says so.
    void continueRunWhenFound();
    // Leaves the offered run for this session.
    void leaveRun();
    SessionContinuation& continuation() { return continuation_; }
    QAction* continueRunAction() const { return continueRun_; }
    QAction* leaveRunAction() const { return leaveRun_; }

    // A press of a button by `way` (the mouse, a key, an assistive tool...): runs its handler
    // when the controls' state lets it act (pressButton); returns whether it did.
    bool press(Button which, PressedBy way);
    // What Form1 has set on the controls, and which buttons may act.
    const Form1State& state() const { return state_; }
    // The session's records, as Form1 made them.
    const Records& records() const { return state_.records(); }

    // Form1Controls
    SharedText getText(TextBox box) const override;
    void setText(TextBox box, const SharedText& text) override;
    void setVisible(Button button, bool visible) override;
    void setFocus(Button button) override;
    void setTimerEnabled(bool enabled) override;
    void showForm() override;
    void recordMade(const Record& record) override;

    // The screen locked, and the session in front, as the desktop tells (SessionLockWatch).
    void setSessionState(bool locked, bool sessionActive);
    // What the tick gate knows and decided; Timer1's isActive() is whether ticks come now.
    const TickGate& tickGate() const { return gate_; }

    // The controls, for tests and accessibility tools.
    QPushButton* button(Button which) const;
    LogBox* text1() const { return Text1; }
    DisplayLine* text2() const;
    QTimer* timer1() const { return Timer1; }

    // The stopwatch, for what other processes may read of it.
    const Form1& form() const { return form_; }

    using QWidget::setFocus;
    using QWidget::setVisible;

signals:
    // A new record line of the log, as the log shows it, without its line end.
    void recorded(const QString& line);
    // The look for a run to continue ended; whether one is offered.
    void runLookEnded(bool offered);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of building the window.
    void setUpFrame();
    void createButtons();
    void createBoxes(const Clock& clock);  // the display line caches the clock's characters
    void createTimer();
    void createCredit();  // Label2
    void createLines();
    void createHeader();  // Label1
    void linkTabOrder();
    void connectEvents();
    QWidget* widget(Form1Layout::Control control) const;
    // Tells the tick gate the window's state now, and follows its answer.
    void refreshVisibility();
    void follow(TickGate::Step step);
    void createRunActions();
    void runFound();
    void withdrawOffer();
    void tellOutcome(SessionContinuation::Outcome outcome);

    QPushButton* cmdClear;
    MouseDownButton* Start;
    MouseDownButton* ZwischenZeit;
    MouseDownButton* Stopp;
    LogBox* Text1;
    DisplayLine* Text2;
    QTimer* Timer1;
    QLabel* Label2;
    LineShape* Line4;
    LineShape* Line3;
    LineShape* Line2;
    LineShape* Line1;
    QLabel* Label1;

    // Announcements take turns over a few notices: a screen reader drops an event on one object
    // that a second one on the same object follows closely.
    std::array<RecordAnnouncer*, 3> notices_{};
    std::size_t nextNotice_ = 0;
    QElapsedTimer recordAnnounced_;  // since the last record's announcement
    QStringList madeLines_;          // the records told, whose lines the log has not yet gained

    LogMenu* logMenu_;
    JournalNotice* notice_;
    CloseQuestionBox* closeQuestion_;
    JournalingControls journaling_;  // these controls, journaled
    Form1State state_;               // what Form1 reaches: the journaled controls, mirrored
    Form1 form_;
    TickGate gate_;
    SessionContinuation continuation_;
    QAction* continueRun_ = nullptr;
    QAction* leaveRun_ = nullptr;
    bool looking_ = false;
    bool locked_ = false;
    bool sessionActive_ = true;
};

}  // namespace tavimor
