// A long run of 100,000 splits: the log the window keeps stays exact, record for record, and
// the box still shows its beginning.

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <string>

#include "WindowFixture.h"
#include "window/MouseDownButton.h"

using namespace tavimor;

namespace {

using Button = WindowFixture::Button;

// Where two texts first differ, for a readable failure on long texts.
QString firstDifference(const std::string& actual, const std::string& expected) {
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    auto around = [at](const std::string& text) {
        const std::size_t from = at < 40 ? 0 : at - 40;
        return QString::fromStdString(text.substr(from, 80)).toHtmlEscaped();
    };
    return QStringLiteral(
               "sizes %1 and %2, first difference at %3:\n  actual   ...%4\n  expected ...%5")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .arg(around(actual), around(expected));
}

}  // namespace

class Form1WindowLongLogTest : public QObject {
    Q_OBJECT

private slots:
    void longRun() {
        constexpr int kSplits = 100000;
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        auto* zwischenZeit = qobject_cast<MouseDownButton*>(f.button(Button::ZwischenZeit));
        QVERIFY(zwischenZeit != nullptr);
        f.wallClock.set(10, 0, 0);
        f.click(Button::Start);

        // Split i comes at 10:00:00 plus i quarter seconds, a value exact in single precision.
        std::string expected;
        expected.reserve(static_cast<std::size_t>(kSplits) * 31 + 40);
        char line[64];
        for (int split = kSplits; split >= 1; --split) {
            const int second = 36000 + split / 4;
            std::snprintf(line, sizeof line, "%07.2f    ZWISCHEN  %02d:%02d:%02d\r\n", split * 0.25,
                          second / 3600, second / 60 % 60, second % 60);
            expected += line;
        }
        expected += "0000.00        START     10:00:00\r\n";

        // A real mouse press repaints the button, which costs far more than the record; so
        // most splits come through the button's press signal, bound to the handler as a
        // press is, and every thousandth through a real press.
        for (int split = 1; split <= kSplits; ++split) {
            f.wallClock.setSeconds(36000 + split * 0.25);
            if (split % 1000 == 0) {
                f.click(Button::ZwischenZeit);
            } else {
                emit zwischenZeit->mouseDown();
            }
        }

        const std::string log = f.log();
        QVERIFY2(log == expected, qPrintable(firstDifference(log, expected)));
        LogBox* text1 = f.text1();
        QCOMPARE(text1->document()->blockCount(), kSplits + 2);
        QCOMPARE(text1->document()->firstBlock().text(),
                 QStringLiteral("25000.00    ZWISCHEN  16:56:40"));
        QCOMPARE(text1->document()->lastBlock().previous().text(),
                 QStringLiteral("0000.00        START     10:00:00"));
        QCOMPARE(text1->textCursor().position(), 0);
        QCOMPARE(text1->verticalScrollBar()->value(), text1->verticalScrollBar()->minimum());
        QVERIFY(text1->toPlainText() == QString::fromStdString(expected).replace(
                                            QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
};

QTEST_MAIN(Form1WindowLongLogTest)
#include "Form1WindowLongLogTest.moc"
