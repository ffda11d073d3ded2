#include <QClipboard>
#include <QtTest>

#include "WindowFixture.h"
#include "display/DisplayLine.h"

using namespace tavimor;

// The display line shows every text at once, from its start, and keeps it exact for getText.
class DisplayLineTest : public QObject {
    Q_OBJECT
private slots:
    void everyTextIsShownAtOnceFromItsStart() {
        DisplayLine line;
        for (const char* text : {"0000.50       laufend      14:03:00",
                                 "0000.53       laufend      14:03:00", "0012.34"}) {
            line.replaceText(SharedText(text));
            QCOMPARE(line.text(), QString::fromLatin1(text));
            QCOMPARE(line.cursorPosition(), 0);
            QCOMPARE(line.exactText().str(), std::string(text));
        }
    }

    void multiByteTextStaysWhole() {
        DisplayLine line;
        line.replaceText(SharedText("0012\u066B34"));
        QCOMPARE(line.text(), QStringLiteral("0012\u066B34"));
    }

    // While the watch runs, the ticks' texts are painted without QLineEdit being told each;
    // whatever the user does with the line then acts on the latest text.
    void theUserActsOnTheLatestText_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("select all and copy by keys") << false;
        QTest::newRow("click, select to the end and copy") << true;
    }
    void theUserActsOnTheLatestText() {
        QFETCH(bool, byMouse);
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        f.click(WindowFixture::Button::Start);
        QTRY_COMPARE(f.text2()->text(), QStringLiteral("0000.00       laufend      14:03:00"));
        const QString latest = QStringLiteral("0003.47       laufend      14:03:03");
        f.wallClock.set(14, 3, 3, 470000);
        QTRY_COMPARE(f.text2()->text(), latest);
        QTRY_VERIFY(f.text2()->paintedFromCache());
        // QLineEdit's own text lags behind: the case this is about.
        QVERIFY(static_cast<QLineEdit*>(f.text2())->text() != latest);
        QGuiApplication::clipboard()->clear();

        DisplayLine* line = f.text2();
        if (byMouse) {
            QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(4, line->height() / 2));
            QTest::keyClick(line, Qt::Key_End, Qt::ShiftModifier);
        } else {
            line->setFocus(Qt::OtherFocusReason);
            QTest::keySequence(line, QKeySequence::SelectAll);
        }
        QCOMPARE(line->selectedText(), latest);
        QCOMPARE(static_cast<QLineEdit*>(line)->text(), latest);
        QTest::keySequence(line, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), latest);
    }
};

QTEST_MAIN(DisplayLineTest)
#include "DisplayLineTest.moc"
