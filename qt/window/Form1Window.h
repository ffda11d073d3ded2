#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "core/Form1.h"
#include "core/Form1Controls.h"
#include "core/SharedText.h"
#include "design/Form1Layout.h"
#include "journal/JournalingControls.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tavimor {

class Clock;
class DisplayLine;
class Journal;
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

    // Finishes the journal for the end of the program (see SessionEnd); once.
    void endSession();

    // Form1Controls
    SharedText getText(TextBox box) const override;
    void setText(TextBox box, const SharedText& text) override;
    void setVisible(Button button, bool visible) override;
    void setFocus(Button button) override;
    void setTimerEnabled(bool enabled) override;
    void showForm() override;

    // The controls, for tests and accessibility tools.
    QPushButton* button(Button which) const;
    LogBox* text1() const { return Text1; }
    DisplayLine* text2() const;
    QTimer* timer1() const { return Timer1; }

    using QWidget::setFocus;
    using QWidget::setVisible;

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

    LogMenu* logMenu_;
    JournalingControls journaling_;  // what Form1 reaches: these controls, journaled
    Form1 form_;
};

}  // namespace tavimor
