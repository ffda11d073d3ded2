// The window driven by real input events: mouse presses and clicks on the buttons, keys on
// the focused controls, the timer's ticks, and what the user can and cannot do in the boxes.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "WindowFixture.h"

using namespace tavimor;

namespace {

using Button = WindowFixture::Button;

// The log line for a press of Start at 14:03:00, with the CRLF ends the log holds. Later entries
// are put in front of it, as the expected logs below show.
const std::string kStart = "0000.00        START     14:03:00\r\n";

// Where the insertion point sits before each key sequence in boxesAreReadOnly.
enum class Place { Start, End, AllSelected };

}  // namespace

class Form1WindowInputTest : public QObject {
    Q_OBJECT

private slots:
    // A new fixture for each test function and each data row, so no case inherits another case's
    // window, clock or log.
    void init() { f_ = std::make_unique<WindowFixture>(); }
    void cleanup() { f_.reset(); }

    void load() {
        // Before the load handler runs, the display box shows its design text, and the fixture's
        // display reading already agrees with it.
        QCOMPARE(f_->text2()->text(), QStringLiteral("Text2"));
        QCOMPARE(f_->display(), "Text2");

        // Loading leaves both boxes empty, only Start and cmdClear visible, and the focus on
        // Start.
        QVERIFY(f_->loadAndActivate());
        QVERIFY(f_->window.isVisible());
        QCOMPARE(f_->log(), "");
        QCOMPARE(f_->display(), "");
        QCOMPARE(f_->text1()->toPlainText(), QString());
        QCOMPARE(f_->text2()->text(), QString());
        QCOMPARE(f_->visibleButtons(), QStringLiteral("Start cmdClear"));
        QVERIFY(!f_->running());
        QCOMPARE(WindowFixture::focusName(), QStringLiteral("Start"));
    }

    // The buttons act on the press itself, whichever mouse button and modifier keys.
    void anyPressRunsTheWatch_data() {
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
        QTest::newRow("left with shift")
            << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("left with control")
            << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("right with alt")
            << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("left with shift and control")
            << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier);
    }
    void anyPressRunsTheWatch() {
        QFETCH(Qt::MouseButton, mouseButton);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QVERIFY(f_->loadAndActivate());

        // The checks below run before the release, so a button that acted only on a full click
        // would fail here, whatever the mouse button or modifiers.
        QTest::mousePress(f_->button(Button::Start), mouseButton, modifiers);
        QVERIFY(f_->running());
        QCOMPARE(f_->log(), kStart);
        QCOMPARE(f_->visibleButtons(), QStringLiteral("Stopp ZwischenZeit"));
        QCOMPARE(WindowFixture::focusName(), QStringLiteral("Stopp"));
        QTest::mouseRelease(f_->button(Button::Start), mouseButton, modifiers);

        // The fake clock moves 5.25 s past the 14:03:00 start, which the split line shows as
        // 0005.25 beside the clock time.
        f_->wallClock.set(14, 3, 5, 250000);
        QTest::mousePress(f_->button(Button::ZwischenZeit), mouseButton, modifiers);
        const std::string split = "0005.25    ZWISCHEN  14:03:05\r\n";
        QCOMPARE(f_->log(), split + kStart);
        QVERIFY(f_->running());
        QTest::mouseRelease(f_->button(Button::ZwischenZeit), mouseButton, modifiers);

        f_->wallClock.set(14, 3, 12, 500000);
        QTest::mousePress(f_->button(Button::Stopp), mouseButton, modifiers);
        QVERIFY(!f_->running());
        // Stopp puts a blank line and then its own line in front. 14:03:12.5 minus 14:03:00 gives
        // 12.50 s, and that also becomes the display.
        QCOMPARE(f_->log(), "\r\n0012.50        STOPP     14:03:12\r\n" + split + kStart);
        QCOMPARE(f_->display(), "0012.50");
        QCOMPARE(f_->text2()->text(), QStringLiteral("0012.50"));
        QCOMPARE(f_->visibleButtons(), QStringLiteral("Start cmdClear"));
        QTest::mouseRelease(f_->button(Button::Stopp), mouseButton, modifiers);
    }

    // Start, ZwischenZeit and Stopp answer the mouse only: keys on them do nothing.
    void keysDoNotPressTheButtons_data() {
        QTest::addColumn<Button>("target");
        QTest::addColumn<int>("key");
        QTest::newRow("space on Start") << Button::Start << int(Qt::Key_Space);
        QTest::newRow("space on Stopp") << Button::Stopp << int(Qt::Key_Space);
        QTest::newRow("space on ZwischenZeit") << Button::ZwischenZeit << int(Qt::Key_Space);
        QTest::newRow("return on Stopp") << Button::Stopp << int(Qt::Key_Return);
        QTest::newRow("enter on ZwischenZeit") << Button::ZwischenZeit << int(Qt::Key_Enter);
    }
    void keysDoNotPressTheButtons() {
        QFETCH(Button, target);
        QFETCH(int, key);
        QVERIFY(f_->loadAndActivate());
        // Stopp and ZwischenZeit are visible only while the watch runs, so those rows start it
        // first.
        if (target != Button::Start) f_->click(Button::Start);
        QPushButton* button = f_->button(target);
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), button);
        // The state before the keys; each part must be unchanged after them.
        const bool running = f_->running();
        const std::string log = f_->log();
        const QString visible = f_->visibleButtons();

        // Moving the clock means a split or stop caused by the key would log a new time and show
        // up in the log comparison.
        f_->wallClock.set(14, 3, 9);
        QTest::keyClick(button, static_cast<Qt::Key>(key));
        QTest::keyClick(button, static_cast<Qt::Key>(key));
        QCOMPARE(f_->running(), running);
        QCOMPARE(f_->log(), log);
        QCOMPARE(f_->visibleButtons(), visible);
    }

    // cmdClear acts on a whole click, from the mouse or from the keyboard, and keeps the
    // display.
    void clearEmptiesTheLog_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("space while focused") << true;
    }
    void clearEmptiesTheLog() {
        QFETCH(bool, byKeyboard);
        QVERIFY(f_->loadAndActivate());
        f_->click(Button::Start);
        f_->wallClock.set(14, 3, 12, 250000);
        f_->click(Button::Stopp);
        QCOMPARE(f_->log(), "\r\n0012.25        STOPP     14:03:12\r\n" + kStart);
        QPushButton* clear = f_->button(Button::cmdClear);

        // Space on a focused push button makes a full click. That is the only keyboard path
        // cmdClear answers, unlike the three mouse-only buttons above.
        if (byKeyboard) {
            clear->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), clear);
            QTest::keyClick(clear, Qt::Key_Space);
        } else {
            QTest::mousePress(clear, Qt::LeftButton);
            QVERIFY(!f_->log().empty());  // a press alone is not a click
            QTest::mouseRelease(clear, Qt::LeftButton);
        }
        // Clearing empties the log and its box. The display keeps the stopped time, and the same
        // two buttons stay on show.
        QCOMPARE(f_->log(), "");
        QCOMPARE(f_->text1()->toPlainText(), QString());
        QCOMPARE(f_->display(), "0012.25");
        QCOMPARE(f_->text2()->text(), QStringLiteral("0012.25"));
        QCOMPARE(f_->visibleButtons(), QStringLiteral("Start cmdClear"));
    }

    // The right button is not a click: cmdClear ignores it.
    void rightClickDoesNotClear() {
        QVERIFY(f_->loadAndActivate());
        f_->click(Button::Start);
        f_->click(Button::Stopp);
        const std::string log = f_->log();
        // A right-button click: a press and a release that cmdClear must ignore.
        f_->click(Button::cmdClear, Qt::RightButton);
        QCOMPARE(f_->log(), log);
    }

    void ticksRefreshTheDisplay() {
        QVERIFY(f_->loadAndActivate());
        f_->click(Button::Start);
        // QTRY_COMPARE waits for the timer to tick. 3.25 s after the start, the display shows the
        // elapsed time, the running word and the clock time.
        f_->wallClock.set(14, 3, 3, 250000);
        QTRY_COMPARE(f_->text2()->text(), QStringLiteral("0003.25       laufend      14:03:03"));
        QCOMPARE(f_->display(), "0003.25       laufend      14:03:03");
        // At 14:04:00, sixty seconds have passed; they are still shown as seconds, as 0060.00.
        f_->wallClock.set(14, 4, 0);
        QTRY_COMPARE(f_->display(), "0060.00       laufend      14:04:00");
        // A tick leaves the insertion point at the start, so the line does not scroll.
        QCOMPARE(f_->text2()->cursorPosition(), 0);
        QCOMPARE(f_->log(), kStart);  // ticks leave the log alone

        // Stopping takes its time from the clock as last set, so the display freezes at 0060.00
        // without the running suffix.
        f_->click(Button::Stopp);
        QCOMPARE(f_->display(), "0060.00");
        QVERIFY(!f_->running());
    }

    // Tab goes round the boxes and the two buttons on show, never through a label, and
    // leaves the log without typing a tab into it.
    void tabOrder_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("visits");
        // Each row lists one visit per Tab press, and the loop presses exactly that many times.
        // Where a row ends on its first entry again, the cycle is shown to close.
        QTest::newRow("stopped") << false << false
                                 << QStringList{"Text1", "Start", "cmdClear", "Text2", "Text1"};
        QTest::newRow("running") << true << false
                                 << QStringList{"Text1", "Stopp", "ZwischenZeit", "Text2", "Text1"};
        QTest::newRow("stopped, backwards")
            << false << true << QStringList{"cmdClear", "Start", "Text1", "Text2", "cmdClear"};
        QTest::newRow("running, backwards")
            << true << true << QStringList{"ZwischenZeit", "Stopp", "Text1", "Text2"};
    }
    void tabOrder() {
        QFETCH(bool, running);
        QFETCH(bool, backwards);
        QFETCH(QStringList, visits);
        QVERIFY(f_->loadAndActivate());
        if (running) f_->click(Button::Start);
        const std::string log = f_->log();
        // Every row starts from the display box, so the first Tab leaves Text2.
        f_->text2()->setFocus(Qt::OtherFocusReason);
        QCOMPARE(WindowFixture::focusName(), QStringLiteral("Text2"));

        QStringList visited;
        for (qsizetype i = 0; i < visits.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            visited << WindowFixture::focusName();
        }
        QCOMPARE(visited, visits);
        // Tab must not type into the log. The log is unchanged, and Text1 shows it with its
        // carriage returns removed.
        QCOMPARE(f_->log(), log);
        QCOMPARE(f_->text1()->toPlainText(), QString::fromStdString(log).remove(QLatin1Char('\r')));
        QCOMPARE(f_->running(), running);
        // Labels take no focus by any means, not only by Tab.
        for (const QLabel* label : f_->window.findChildren<QLabel*>()) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    // Keys and edit commands change neither box, wherever the insertion point is.
    void boxesAreReadOnly_data() {
        QTest::addColumn<bool>("log");
        QTest::addColumn<QKeySequence>("keys");
        const QList<std::pair<const char*, QKeySequence>> inputs{
            {"letter", QKeySequence(Qt::Key_A)},
            {"digit", QKeySequence(Qt::Key_7)},
            {"space", QKeySequence(Qt::Key_Space)},
            {"return", QKeySequence(Qt::Key_Return)},
            {"backspace", QKeySequence(Qt::Key_Backspace)},
            {"delete", QKeySequence(Qt::Key_Delete)},
            {"paste", QKeySequence(QKeySequence::Paste)},
            {"cut", QKeySequence(QKeySequence::Cut)},
            {"undo", QKeySequence(QKeySequence::Undo)},
            {"delete word", QKeySequence(QKeySequence::DeleteStartOfWord)},
        };
        // Each input becomes two rows, one for each box.
        for (const auto& [name, keys] : inputs) {
            QTest::addRow("Text1, %s", name) << true << keys;
            QTest::addRow("Text2, %s", name) << false << keys;
        }
    }
    void boxesAreReadOnly() {
        QFETCH(bool, log);
        QFETCH(QKeySequence, keys);
        QVERIFY(f_->loadAndActivate());
        f_->click(Button::Start);
        f_->wallClock.set(14, 3, 12, 250000);
        f_->click(Button::Stopp);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        // The text before any key, both as the form holds it and as the box shows it; both are
        // compared after every key.
        const std::string text = log ? f_->log() : f_->display();
        const QString shown = log ? f_->text1()->toPlainText() : f_->text2()->text();
        QWidget* box = log ? static_cast<QWidget*>(f_->text1()) : f_->text2();
        box->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), box);

        // Each key sequence is tried at three places, one after the other, on the same box; the
        // checks after each place stop an earlier place from hiding a change made at a later one.
        for (Place place : {Place::Start, Place::End, Place::AllSelected}) {
            if (log) {
                QTextCursor cursor = f_->text1()->textCursor();
                cursor.movePosition(place == Place::Start ? QTextCursor::Start : QTextCursor::End);
                if (place == Place::AllSelected) cursor.select(QTextCursor::Document);
                f_->text1()->setTextCursor(cursor);
            } else if (place == Place::AllSelected) {
                f_->text2()->selectAll();
            } else {
                // The end of Text2 is the length of its shown text.
                f_->text2()->setCursorPosition(place == Place::Start ? 0 : int(shown.size()));
            }
            QTest::keySequence(box, keys);
            QCOMPARE(log ? f_->log() : f_->display(), text);
            QCOMPARE(log ? f_->text1()->toPlainText() : f_->text2()->text(), shown);
        }
    }

    // Both boxes let the user select all and copy; the log is copied with the platform's
    // line ends.
    void selectAllAndCopy_data() {
        QTest::addColumn<bool>("log");
        QTest::newRow("Text1") << true;
        QTest::newRow("Text2") << false;
    }
    void selectAllAndCopy() {
        QFETCH(bool, log);
        QVERIFY(f_->loadAndActivate());
        f_->click(Button::Start);
        f_->wallClock.set(14, 3, 5);
        f_->click(Button::ZwischenZeit);
        f_->wallClock.set(14, 3, 12, 250000);
        f_->click(Button::Stopp);
        // Clearing first ensures the compared clipboard text comes from this copy.
        QGuiApplication::clipboard()->clear();
        QWidget* box = log ? static_cast<QWidget*>(f_->text1()) : f_->text2();
        box->setFocus(Qt::OtherFocusReason);

        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keySequence(box, QKeySequence::Copy);
        // The newest entry comes first, after the blank line Stopp adds. The split at 14:03:05 is
        // 5.00 s after the start.
        const QString expected = log ? QStringLiteral(
                                           "\n0012.25        STOPP     14:03:12\n"
                                           "0005.00    ZWISCHEN  14:03:05\n"
                                           "0000.00        START     14:03:00\n")
                                     : QStringLiteral("0012.25");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");  // empty: any name but the contents
        QTest::newRow("cmdClear") << "cmdClear"
                                  << "clear";
        QTest::newRow("Start") << "Start"
                               << "Start";
        QTest::newRow("ZwischenZeit") << "ZwischenZeit"
                                      << "ZwischenZeit";
        QTest::newRow("Stopp") << "Stopp"
                               << "Stopp";
        QTest::newRow("Text1") << "Text1"
                               << "";
        QTest::newRow("Text2") << "Text2"
                               << "";
        QTest::newRow("Label2") << "Label2"
                                << "";
        QTest::newRow("Label1") << "Label1"
                                << " StopZeit(s)       ][       TimeStamp";
        // The lines are no children of the window's accessible object, but named all the same.
        QTest::newRow("Line4") << "Line4"
                               << "Pfeil, linke Spitze";
        QTest::newRow("Line3") << "Line3"
                               << "Pfeil, rechte Spitze";
        QTest::newRow("Line2") << "Line2"
                               << "Pfeil";
        QTest::newRow("Line1") << "Line1"
                               << "Trennlinie";
    }
    void accessibleNames() {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QVERIFY(f_->loadAndActivate());
        f_->click(Button::Start);  // both boxes hold text now
        QWidget* widget = f_->window.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        const QString actual = accessible->text(QAccessible::Name);
        // Whatever name the widget has must contain more than blanks.
        QVERIFY(!actual.trimmed().isEmpty());
        if (!accessibleName.isEmpty()) QCOMPARE(actual, accessibleName);
        // For the two boxes, the name must differ from their contents, which pressing Start has
        // made non-empty.
        if (name == QLatin1String("Text1")) {
            QVERIFY(actual != f_->text1()->toPlainText());
        }
        if (name == QLatin1String("Text2")) QVERIFY(actual != f_->text2()->text());
    }

private:
    // Created in init and destroyed in cleanup around every test function and data row.
    std::unique_ptr<WindowFixture> f_;
};

QTEST_MAIN(Form1WindowInputTest)
#include "Form1WindowInputTest.moc"
