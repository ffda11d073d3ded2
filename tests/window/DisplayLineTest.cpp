#include <QtTest>

#include "DisplayLine.h"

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
};

QTEST_MAIN(DisplayLineTest)
#include "DisplayLineTest.moc"
