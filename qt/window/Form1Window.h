#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "core/Form1Controls.h"
#include "core/Form1State.h"
#include "core/SharedText.h"
#include "design/Form1Layout.h"
#include "design/TickGate.h"
#include "session/NoticeView.h"
#include "session/WindowSession.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace tavimor {

class Clock;
class CloseQuestionBox;
class DisplayLine;
class JournalNotice;
class LineShape;
class LogBox;
class LogMenu;
class MouseDownButton;
class RecordAnnouncer;

// The stopwatch's window: a fixed-size frame with its thirteen controls. It owns the window's
// session (WindowSession, with the one Form1), hands it the controls' events, and carries out
// its control operations and what it tells the notice and the log menu (NoticeView).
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
// for it, on a thread of its own, ends (WindowSession): the window paints meanwhile.
//
// Timer1 (a QTimer, the platform timer) runs only while the watch runs and the window can be
// seen (TickGate): not while it is hidden, minimised, not exposed (another workspace), or the
// screen is locked or the session inactive (setSessionState). Form1 keeps Timer1 enabled
// meanwhile; the first frame after the window is seen again shows the current time, and the
// display line's text read by an assistive tool meanwhile is brought up to date first.
class Form1Window final : public QWidget, public Form1Controls, private NoticeView {
    Q_OBJECT
public:
    explicit Form1Window(Clock& clock, QWidget* parent = nullptr);
    ~Form1Window() override;

    // The stopwatch, its journal and the run it may continue.
    WindowSession& session() { return session_; }
    const WindowSession& session() const { return session_; }
    // Runs the load handler, which empties the boxes, sets the buttons and shows the window.
    void load() { session_.load(); }

    LogMenu* logMenu() const { return logMenu_; }
    JournalNotice* journalNotice() const { return notice_; }
    CloseQuestionBox* closeQuestion() const { return closeQuestion_; }
    QAction* continueRunAction() const { return continueRun_; }
    QAction* leaveRunAction() const { return leaveRun_; }

    // A press of a button by `way` (the mouse, a key, an assistive tool...): runs its handler
    // when the controls' state lets it act (pressButton); returns whether it did.
    bool press(Button which, PressedBy way) { return session_.press(which, way); }
    // What Form1 has set on the controls, and which buttons may act.
    const Form1State& state() const { return session_.state(); }
    // The session's records, as Form1 made them.
    const Records& records() const { return state().records(); }

    // Form1Controls, on the widgets
    SharedText getText(TextBox box) const override;
    // A new record in Text1 is told (recorded()) and announced unless the log has the focus.
    void setText(TextBox box, const SharedText& text) override;
    void setVisible(Button button, bool visible) override;
    void setFocus(Button button) override;
    // Timer1 follows the tick gate: it runs only while the window can be seen.
    void setTimerEnabled(bool enabled) override;
    void showForm() override;
    void recordMade(const Record& record) override;  // its line is told once the log shows it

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
    const Form1& form() const { return session_.form(); }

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

    // NoticeView
    void journalStopped(const std::string& cause) override;
    void journalKeptAgain() override;
    void runOffered(const std::string& text) override;
    void runWithdrawn() override;
    void inform(const std::string& text) override;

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
    WindowSession session_;
    TickGate gate_;
    QAction* continueRun_ = nullptr;
    QAction* leaveRun_ = nullptr;
    bool locked_ = false;
    bool sessionActive_ = true;
};

}  // namespace tavimor
