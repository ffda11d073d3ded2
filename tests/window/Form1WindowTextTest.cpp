// The boxes' texts as the handlers see them: exactly what was last set, CR LF included, shown
// with plain line breaks, and the log showing its beginning after every replacement.

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <string>

#include "WindowFixture.h"

using namespace tavimor;

namespace {

using Button = WindowFixture::Button;
using TextBox = WindowFixture::TextBox;

}  // namespace

// Each test function, and each data row, gets its own window through init and cleanup, so no text,
// caret or running watch carries over from one row to the next.
class Form1WindowTextTest : public QObject {
    Q_OBJECT

private slots:
    // A failed QVERIFY here fails that row before the test body runs.
    void init() {
        f_ = std::make_unique<WindowFixture>();
        QVERIFY(f_->loadAndActivate());
    }
    void cleanup() { f_.reset(); }

    // `piece` goes in front of `previous`: either put in front of the text read back, as the
    // handlers do, or as one new text.
    void logRoundTrip_data() {
        QTest::addColumn<QByteArray>("previous");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<bool>("inFront");
        // The expected block count of the shown document is one more than the number of line ends.
        // For example, "a run, whole" has three CR LF pairs, which gives 4 blocks.
        QTest::addColumn<int>("lines");

        const QByteArray start = "0000.00        START     14:03:00\r\n";
        const QByteArray stopp = "\r\n0012.25        STOPP     14:03:12\r\n";
        QTest::newRow("empty") << QByteArray() << QByteArray() << false << 1;
        QTest::newRow("one line, no line end")
            << QByteArray() << QByteArray("0000.00        START     14:03:00") << false << 1;
        QTest::newRow("one record") << QByteArray() << start << false << 2;
        QTest::newRow("one record, put in front") << QByteArray() << start << true << 2;
        QTest::newRow("a run, whole") << QByteArray() << stopp + start << false << 4;
        QTest::newRow("a run, stop put in front") << start << stopp << true << 4;
        // Start, then stop, then start: four CR LF pairs, so 5 blocks.
        QTest::newRow("two runs, start put in front") << stopp + start << start << true << 5;
        QTest::newRow("piece with line end in front of a line")
            << QByteArray("tail") << QByteArray("head\r\n") << true << 2;
        QTest::newRow("piece joins the first line")
            << QByteArray("tail\r\n") << QByteArray("head ") << true << 2;
        // Piece and text together give "head\r\ntail", whose CR LF must count as one line end: 2
        // blocks, not 3.
        QTest::newRow("line end split between piece and text")
            << QByteArray("\ntail") << QByteArray("head\r") << true << 2;
        QTest::newRow("line end split, whole")
            << QByteArray("\ntail") << QByteArray("head\r") << false << 2;
        // A lone LF still breaks the line.
        QTest::newRow("bare LF") << QByteArray() << QByteArray("one\ntwo") << false << 2;
        // These bytes must come back unchanged; the shown text is compared through a UTF-8
        // decoding of them.
        QTest::newRow("UTF-8 time of day")
            << QByteArray()
            << QByteArray("0000.00        START     \xe4\xb8\x8b\xe5\x8d\x88 2:03:00\r\n") << false
            << 2;
    }
    void logRoundTrip() {
        QFETCH(QByteArray, previous);
        QFETCH(QByteArray, piece);
        QFETCH(bool, inFront);
        QFETCH(int, lines);
        // With an empty previous, setText is skipped, so the next check also proves that the log
        // starts empty after loading.
        if (!previous.isEmpty()) f_->window.setText(TextBox::Text1, previous.toStdString());
        QCOMPARE(f_->log(), previous.toStdString());

        // The same bytes are expected whether the text is built by a read, prepend and set, as the
        // handlers do, or set whole.
        const std::string expected = (piece + previous).toStdString();
        if (inFront) {
            // This holds only if getText returns exactly the bytes last set, every CR included.
            f_->window.setText(TextBox::Text1,
                               piece.toStdString() + f_->window.getText(TextBox::Text1));
        } else {
            f_->window.setText(TextBox::Text1, expected);
        }
        QCOMPARE(f_->log(), expected);
        const QString plain = f_->text1()->toPlainText();
        QVERIFY(!plain.contains(QLatin1Char('\r')));
        // The shown text is the expected text with every CR removed, so each line end appears as a
        // single LF.
        QCOMPARE(plain, QString::fromUtf8(expected).replace(QLatin1Char('\r'), QString()));
        QCOMPARE(f_->text1()->document()->blockCount(), lines);
    }

    void displayRoundTrip() {
        const std::string line = "0012.34       laufend      14:03:03";
        f_->window.setText(TextBox::Text2, line);
        QCOMPARE(f_->display(), line);
        QCOMPARE(f_->text2()->text(), QString::fromStdString(line));
        // The caret at 0 keeps the beginning of the line in view.
        QCOMPARE(f_->text2()->cursorPosition(), 0);
    }

    // However the user left the log (scrolled down, insertion point at the end or a
    // selection), a replacement brings back its beginning with the insertion point at the
    // start of the newest record: the top line, or the line below the empty one a stop puts
    // on top, so that assistive tools read the record as the current line.
    void logShowsItsBeginning_data() {
        QTest::addColumn<int>("replacement");
        QTest::addColumn<int>("caretLine");
        QTest::newRow("split put in front") << 0 << 0;
        QTest::newRow("stop and start put in front") << 1 << 0;
        QTest::newRow("whole new text") << 2 << 0;
        QTest::newRow("stop put in front") << 3 << 1;
    }
    void logShowsItsBeginning() {
        QFETCH(int, replacement);
        QFETCH(int, caretLine);
        LogBox* text1 = f_->text1();
        QScrollBar* scrollBar = text1->verticalScrollBar();
        f_->click(Button::Start);
        // Forty splits make the log taller than the box, and the check below makes sure that there
        // is room to scroll.
        for (int split = 1; split <= 40; ++split) {
            f_->wallClock.set(14, 3, split);
            f_->click(Button::ZwischenZeit);
        }
        QVERIFY(scrollBar->maximum() > 0);

        // Each replacement runs twice: first with the caret at the end, then with a three-line
        // selection ending there.
        for (bool selection : {false, true}) {
            QTextCursor cursor = text1->textCursor();
            cursor.movePosition(QTextCursor::End);
            if (selection) cursor.movePosition(QTextCursor::Up, QTextCursor::KeepAnchor, 3);
            text1->setTextCursor(cursor);
            scrollBar->setValue(scrollBar->maximum());
            QVERIFY(text1->textCursor().position() > 0);
            QCOMPARE(scrollBar->value(), scrollBar->maximum());

            // A different time in the second pass makes its record differ from the first one.
            f_->wallClock.set(14, 4, selection ? 30 : 0);
            switch (replacement) {
                case 0:
                    f_->click(Button::ZwischenZeit);
                    break;
                case 1:
                    f_->click(Button::Stopp);
                    f_->click(Button::Start);
                    break;
                case 2:
                    f_->window.setText(TextBox::Text1, std::string(200, 'x') + "\r\n" + f_->log());
                    break;
                case 3:
                    // In the second pass the watch is already stopped by the first, so it must be
                    // started before Stopp can record.
                    if (!f_->running()) f_->click(Button::Start);
                    f_->click(Button::Stopp);
                    break;
            }
            QCOMPARE(text1->textCursor().blockNumber(), caretLine);
            QCOMPARE(text1->textCursor().positionInBlock(), 0);
            QVERIFY(!text1->textCursor().hasSelection());
            QCOMPARE(scrollBar->value(), scrollBar->minimum());
            // The point at the top left of the viewport lies in block 0, so the first line is
            // actually in view.
            QCOMPARE(text1->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
        }
    }

private:
    std::unique_ptr<WindowFixture> f_;
};

QTEST_MAIN(Form1WindowTextTest)
#include "Form1WindowTextTest.moc"
