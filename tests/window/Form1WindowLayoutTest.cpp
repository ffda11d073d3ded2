// The window as drawn: the places, sizes, colours and fonts of its controls, checked against
// the layout in twips (15 to a pixel) and against a grab of the window's pixels.

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <cmath>
#include <memory>

#include "WindowFixture.h"
#include "window/LineShape.h"

using namespace tavimor;

namespace {

int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }
int pixelsOfPoints(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QString rgb(const QColor& colour) {
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}  // namespace

class Form1WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        f_ = std::make_unique<WindowFixture>();
        QVERIFY(f_->loadAndActivate());
    }
    void cleanup() { f_.reset(); }

    void windowFrame() {
        const Form1Window& window = f_->window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Tavimor"));
        QCOMPARE(window.size(), QSize(px(6210), px(3450)));
        QCOMPARE(window.size(), QSize(414, 230));
        QCOMPARE(window.minimumSize(), window.size());
        QCOMPARE(window.maximumSize(), window.size());

        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(window.isWindow());
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    }

    void timer() {
        const QTimer* timer = f_->window.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer != nullptr);
        QCOMPARE(timer, f_->window.timer1());
        QCOMPARE(timer->interval(), 10);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QVERIFY(!timer->isSingleShot());
        QVERIFY(!timer->isActive());
    }

    void widgetGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");  // left, top, width, height

        QTest::newRow("cmdClear") << "cmdClear" << QRect(4230, 45, 1935, 1125);
        QTest::newRow("Start") << "Start" << QRect(4215, 1200, 1950, 2175);
        QTest::newRow("ZwischenZeit") << "ZwischenZeit" << QRect(4230, 30, 1935, 1125);
        QTest::newRow("Stopp") << "Stopp" << QRect(4230, 1200, 1935, 2160);
        QTest::newRow("Text1") << "Text1" << QRect(450, 1178, 3615, 2175);
        QTest::newRow("Text2") << "Text2" << QRect(450, 698, 3630, 375);
        QTest::newRow("Label2") << "Label2" << QRect(15, 375, 570, 195);
        QTest::newRow("Label1") << "Label1" << QRect(465, 105, 3615, 375);
    }
    void widgetGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        const QWidget* widget = f_->window.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->parentWidget(), &f_->window);
        QCOMPARE(widget->geometry(),
                 QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));
    }

    // The lines' end points, and their colour and 3-pixel width as drawn: the run of line
    // pixels across the line at its middle.
    void lines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QLine>("twips");
        QTest::addColumn<QColor>("colour");  // invalid: the window-text colour

        const QColor red(255, 0, 0);
        QTest::newRow("Line4") << "Line4" << QLine(60, 1680, 195, 1230) << red;
        QTest::newRow("Line3") << "Line3" << QLine(360, 1680, 195, 1215) << red;
        QTest::newRow("Line2") << "Line2" << QLine(195, 1230, 195, 3315) << red;
        QTest::newRow("Line1") << "Line1" << QLine(465, 480, 4065, 480) << QColor();
    }
    void lines() {
        QFETCH(QString, name);
        QFETCH(QLine, twips);
        QFETCH(QColor, colour);
        const auto* line = f_->window.findChild<LineShape*>(name);
        QVERIFY(line != nullptr);
        const QLine expected(px(twips.x1()), px(twips.y1()), px(twips.x2()), px(twips.y2()));
        QCOMPARE(line->line(), expected);
        QVERIFY(line->focusPolicy() == Qt::NoFocus);

        if (!colour.isValid()) colour = f_->window.palette().color(QPalette::WindowText);
        const QImage image = f_->window.grab().toImage();
        const QPoint middle = (expected.p1() + expected.p2()) / 2;
        const bool steep = std::abs(expected.dy()) > std::abs(expected.dx());
        const QPoint across = steep ? QPoint(1, 0) : QPoint(0, 1);
        QCOMPARE(rgb(image.pixelColor(middle)), rgb(colour));
        int run = 1;
        for (QPoint p = middle - across; image.pixelColor(p) == colour; p -= across) ++run;
        for (QPoint p = middle + across; image.pixelColor(p) == colour; p += across) ++run;
        // Across a slanted line a row holds a little more than the pen's width.
        const int widest = expected.dx() == 0 || expected.dy() == 0 ? 3 : 4;
        QVERIFY2(run >= 3 && run <= widest, qPrintable(QStringLiteral("%1 pixels").arg(run)));
    }

    void pixels_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("colour");

        const QColor grey(128, 128, 128);
        QTest::newRow("background, top left") << false << QPoint(20, 5) << grey;
        QTest::newRow("background, between rule and display") << false << QPoint(150, 40) << grey;
        QTest::newRow("background, between log and buttons") << false << QPoint(276, 150) << grey;
        QTest::newRow("Text1 back") << false << QPoint(40, 215) << QColor(80, 0, 0);
        QTest::newRow("Text2 back") << false << QPoint(262, 59) << QColor(0, 128, 0);
        QTest::newRow("cmdClear back") << false << QPoint(290, 12) << QColor(255, 192, 128);
        QTest::newRow("Start back") << false << QPoint(290, 90) << QColor(255, 192, 192);
        QTest::newRow("arrow shaft") << false << QPoint(13, 150) << QColor(255, 0, 0);
        QTest::newRow("running: ZwischenZeit back")
            << true << QPoint(290, 12) << QColor(208, 208, 192);
        QTest::newRow("running: Stopp back") << true << QPoint(290, 90) << QColor(192, 208, 192);
        QTest::newRow("running: Text1 back") << true << QPoint(40, 215) << QColor(80, 0, 0);
        QTest::newRow("running: Text2 back") << true << QPoint(262, 59) << QColor(0, 128, 0);
    }
    void pixels() {
        QFETCH(bool, running);
        QFETCH(QPoint, point);
        QFETCH(QColor, colour);
        if (running) QTest::mousePress(f_->button(WindowFixture::Button::Start), Qt::LeftButton);
        QCOMPARE(f_->running(), running);
        const QImage image = f_->window.grab().toImage();
        QCOMPARE(image.size(), QSize(414, 230));
        QCOMPARE(rgb(image.pixelColor(point)), rgb(colour));
    }

    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("underline");

        QTest::newRow("cmdClear") << "cmdClear" << 9.75 << true;
        QTest::newRow("Start") << "Start" << 12.0 << true;
        QTest::newRow("ZwischenZeit") << "ZwischenZeit" << 9.75 << true;
        QTest::newRow("Stopp") << "Stopp" << 12.0 << true;
        QTest::newRow("Text1") << "Text1" << 9.75 << false;
        QTest::newRow("Text2") << "Text2" << 9.75 << false;
        QTest::newRow("Label1") << "Label1" << 9.75 << false;
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(double, points);
        QFETCH(bool, underline);
        const QWidget* widget = f_->window.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        const QFont font = widget->font();
        QCOMPARE(font.pixelSize(), pixelsOfPoints(points));
        QVERIFY(font.bold());
        QCOMPARE(font.underline(), underline);

        // The face actually drawn is one of the stand-ins for "MS Sans Serif".
        const QFontInfo resolved(font);
        const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                   QStringLiteral("DejaVu Sans")};
        QVERIFY2(standIns.contains(resolved.family()), qPrintable(resolved.family()));
        QCOMPARE(resolved.pixelSize(), pixelsOfPoints(points));
        QVERIFY(resolved.bold());
        QCOMPARE(resolved.underline(), underline);
    }

    void headerFits() {
        const auto* label1 = f_->window.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label1 != nullptr);
        const QString caption = QStringLiteral(" StopZeit(s)       ][       TimeStamp");
        QCOMPARE(caption.size(), 37);
        QCOMPARE(label1->text(), caption);
        const int advance = QFontMetrics(label1->font()).horizontalAdvance(caption);
        QVERIFY2(
            advance <= label1->contentsRect().width(),
            qPrintable(QStringLiteral("%1 > %2").arg(advance).arg(label1->contentsRect().width())));
    }

    // A record stays on one line of the log beside its scroll bar.
    void recordFitsLog_data() {
        QTest::addColumn<QString>("record");
        QTest::newRow("START") << "0000.00        START     14:03:00";
        QTest::newRow("ZWISCHEN, four digits") << "0012.34    ZWISCHEN  14:03:05";
        QTest::newRow("ZWISCHEN, five digits") << "12345.68    ZWISCHEN  14:03:05";
        QTest::newRow("STOPP, five digits") << "86399.99        STOPP     23:59:59";
    }
    void recordFitsLog() {
        QFETCH(QString, record);
        LogBox* text1 = f_->text1();
        const int room = text1->viewport()->width() -
                         2 * static_cast<int>(std::ceil(text1->document()->documentMargin()));
        const int advance = QFontMetrics(text1->font()).horizontalAdvance(record);
        QVERIFY2(advance <= room, qPrintable(QStringLiteral("%1 > %2").arg(advance).arg(room)));

        f_->window.setText(WindowFixture::TextBox::Text1,
                           (record + QStringLiteral("\r\n")).repeated(3).toStdString());
        QTextDocument* document = text1->document();
        QCOMPARE(document->blockCount(), 4);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            document->documentLayout()->blockBoundingRect(block);  // lays the block out
            QCOMPARE(block.layout()->lineCount(), 1);
        }
    }

    void displayLineFits() {
        const QLineEdit* text2 = f_->text2();
        const QString line = QStringLiteral("0012.34       laufend      14:03:03");
        QStyleOptionFrame option;
        option.initFrom(text2);
        option.lineWidth =
            text2->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, text2);
        const int horizontalMargin = 2;  // QLineEdit's own, inside the contents
        const int room =
            text2->style()->subElementRect(QStyle::SE_LineEditContents, &option, text2).width() -
            text2->textMargins().left() - text2->textMargins().right() - 2 * horizontalMargin;
        const int advance = QFontMetrics(text2->font()).horizontalAdvance(line);
        QVERIFY2(advance <= room, qPrintable(QStringLiteral("%1 > %2").arg(advance).arg(room)));
    }

    void buttonCaptionFits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cmdClear") << "cmdClear"
                                  << "clear";
        QTest::newRow("Start") << "Start"
                               << "Start";
        QTest::newRow("ZwischenZeit") << "ZwischenZeit"
                                      << "ZwischenZeit";
        QTest::newRow("Stopp") << "Stopp"
                               << "Stopp";
    }
    void buttonCaptionFits() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const auto* button = f_->window.findChild<QPushButton*>(name);
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), caption);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = caption;
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        QVERIFY2(metrics.horizontalAdvance(caption) <= room.width(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(metrics.horizontalAdvance(caption))
                                .arg(room.width())));
        QVERIFY(metrics.height() <= room.height());
    }

private:
    std::unique_ptr<WindowFixture> f_;
};

QTEST_MAIN(Form1WindowLayoutTest)
#include "Form1WindowLayoutTest.moc"
