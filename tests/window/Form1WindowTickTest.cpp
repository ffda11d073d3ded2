#include <QAccessible>
#include <QScreen>
#include <QtTest>
#include <functional>

#include "WindowFixture.h"
#include "design/TickPacing.h"

using namespace tavimor;

// Timer1's ticks while the watch runs: delivered at the pace of the screen, 30 to 100 a
// second, and every delivered tick shown at once on the display line; no platform timer while
// the window cannot be seen, though the watch runs on.
class Form1WindowTickTest : public QObject {
    Q_OBJECT
private slots:
    void ticksComeAtTheScreensPace() {
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        f.click(WindowFixture::Button::Start);
        QVERIFY(f.running());
        const int interval = f.window.timer1()->interval();
        QCOMPARE(interval, tickDeliveryInterval(10, f.window.screen()->refreshRate()));
        QVERIFY2(interval >= 10 && interval <= 33, qPrintable(QString::number(interval)));
    }

    // Each tick moves the fake clock on by a hundredth, so each tick has a new text; the line
    // must show exactly that text when the next event comes.
    void everyDeliveredTickIsShown() {
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        f.click(WindowFixture::Button::Start);

        int ticks = 0;
        QStringList stale;
        // Connected after the window's own handler, so it sees the tick's outcome.
        connect(f.window.timer1(), &QTimer::timeout, &f.window, [&] {
            const QString expected = QString::asprintf("%04d.%02d       laufend      14:03:00",
                                                       ticks / 100, ticks % 100);
            if (f.text2()->text() != expected || f.display() != expected.toStdString())
                stale << f.text2()->text() + QStringLiteral(" for ") + expected;
            ++ticks;
            f.wallClock.pass(0.01);
        });
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 20, 10000);
        f.click(WindowFixture::Button::Stopp);
        QCOMPARE(stale, QStringList());
        QCOMPARE(f.text2()->text(), QString::asprintf("%04d.%02d", ticks / 100, ticks % 100));
    }

    // Each way the window goes out of sight, and back: the platform timer (Timer1's QTimer)
    // stops while the watch runs on, and runs again when the window is seen; the first frame
    // then shows the time that passed meanwhile, and an assistive tool reading the display
    // line meanwhile gets the current time.
    void noPlatformTimerWhileUnseen_data() {
        QTest::addColumn<std::function<void(Form1Window&)>>("hide");
        QTest::addColumn<std::function<void(Form1Window&)>>("show");
        using Act = std::function<void(Form1Window&)>;
        QTest::newRow("minimised") << Act([](Form1Window& w) { w.showMinimized(); })
                                   << Act([](Form1Window& w) { w.showNormal(); });
        QTest::newRow("unmapped") << Act([](Form1Window& w) { w.hide(); })
                                  << Act([](Form1Window& w) { w.show(); });
        QTest::newRow("screen locked")
            << Act([](Form1Window& w) { w.setSessionState(true, true); })
            << Act([](Form1Window& w) { w.setSessionState(false, true); });
        QTest::newRow("session inactive")
            << Act([](Form1Window& w) { w.setSessionState(false, false); })
            << Act([](Form1Window& w) { w.setSessionState(false, true); });
    }
    void noPlatformTimerWhileUnseen() {
        QFETCH(std::function<void(Form1Window&)>, hide);
        QFETCH(std::function<void(Form1Window&)>, show);
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        f.click(WindowFixture::Button::Start);
        QVERIFY(f.ticking());

        hide(f.window);
        QTRY_VERIFY(!f.ticking());
        QVERIFY(f.running());
        f.wallClock.pass(5.0);
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(f.text2());
        QVERIFY(line != nullptr);
        QVERIFY2(line->text(QAccessible::Value).startsWith(QStringLiteral("0005.00")),
                 qPrintable(line->text(QAccessible::Value)));
        QVERIFY(!f.ticking());  // reading it started nothing

        f.wallClock.pass(2.0);
        show(f.window);
        QTRY_VERIFY(f.ticking());
        // Shown at once, before any tick of the timer.
        QVERIFY2(f.text2()->text().startsWith(QStringLiteral("0007.00")),
                 qPrintable(f.text2()->text()));
    }

    // A Start while the window is minimised starts the watch, not the platform timer.
    void startWhileMinimised() {
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        f.window.showMinimized();
        QVERIFY(f.window.press(WindowFixture::Button::Start, PressedBy::Command));
        QVERIFY(f.running());
        QVERIFY(!f.ticking());
        f.wallClock.pass(3.0);
        f.window.showNormal();
        QTRY_VERIFY(f.ticking());
        QVERIFY2(f.text2()->text().startsWith(QStringLiteral("0003.00")),
                 qPrintable(f.text2()->text()));
        // Stopped while minimised: nothing to start when it is restored.
        f.window.showMinimized();
        QVERIFY(f.window.press(WindowFixture::Button::Stopp, PressedBy::Command));
        f.window.showNormal();
        QVERIFY(!f.running());
        QVERIFY(!f.ticking());
    }
};

QTEST_MAIN(Form1WindowTickTest)
#include "Form1WindowTickTest.moc"
