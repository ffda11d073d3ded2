#include <QtTest>

#include "DisplayLine.h"

// The display line shows a frequent text at most every couple of frames, but never loses one:
// the exact text is always the last one set, and an occasional text is shown at once.
class DisplayLineTest : public QObject {
    Q_OBJECT
private slots:
    void frequentTextsKeepTheLatestExactAndShowItLater() {
        DisplayLine line;
        line.replaceText(SharedText("0001.00"), true);  // the first is shown at once
        QCOMPARE(line.text(), QStringLiteral("0001.00"));

        line.replaceText(SharedText("0001.01"), true);
        line.replaceText(SharedText("0001.02"), true);
        QCOMPARE(line.exactText().str(), std::string("0001.02"));

        // Whatever was left unshown, showLatest() catches up, and so does a later frequent
        // text once its frame has come.
        line.showLatest();
        QCOMPARE(line.text(), QStringLiteral("0001.02"));
        line.replaceText(SharedText("0001.03"), true);
        QTRY_COMPARE_WITH_TIMEOUT((line.replaceText(SharedText("0001.04"), true), line.text()),
                                  QStringLiteral("0001.04"), 1000);
    }

    void occasionalTextIsShownAtOnceFromItsStart() {
        DisplayLine line;
        line.replaceText(SharedText("0000.50       laufend      14:03:00"), true);
        line.replaceText(SharedText("0012.34"), false);
        QCOMPARE(line.text(), QStringLiteral("0012.34"));
        QCOMPARE(line.cursorPosition(), 0);
        QCOMPARE(line.exactText().str(), std::string("0012.34"));
    }
};

QTEST_MAIN(DisplayLineTest)
#include "DisplayLineTest.moc"
