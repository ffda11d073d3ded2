#include <QScreen>
#include <QtTest>

#include "WindowFixture.h"
#include "design/TickPacing.h"

using namespace tavimor;

// Timer1's ticks while the watch runs: delivered at the pace of the screen, 30 to 100 a
// second, and every delivered tick shown at once on the display line.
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
};

QTEST_MAIN(Form1WindowTickTest)
#include "Form1WindowTickTest.moc"
