// The window as drawn against its design (logic/design/Form1Layout.h): each control where the
// design's twips put it at 96 dots per inch, inside the client area and clear of the others;
// the buttons that take turns in one place; the colours of a grab of the window's pixels; the
// fonts; and the texts fitting their places.

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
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
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "design/Form1Layout.h"
#include "window/LineShape.h"

using namespace tavimor;
namespace Layout = Form1Layout;
using Layout::Control;

Q_DECLARE_METATYPE(Form1Layout::Control)

namespace {

// Qt lays a window out in device-independent pixels, 96 to the inch. The conversion is worked
// here on its own, not through Form1Layout::pixels, so that a fault there shows too.
constexpr int kDpi = 96;
int px(int twips) { return static_cast<int>(std::lround(twips * double(kDpi) / 1440.0)); }
QRect pxRect(const Layout::Rect& r) {
    return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}
QLine pxLine(const Layout::Segment& s) { return QLine(px(s.x1), px(s.y1), px(s.x2), px(s.y2)); }
// A design font's size, in twentieths of a point, in pixels.
int pxOfSize(int twentieths) {
    return static_cast<int>(std::lround(twentieths / 20.0 * kDpi / 72.0));
}
QColor qColour(const Layout::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QString rgb(const QColor& colour) {
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// The window's name of each control, its object name.
QString nameOf(Control control) {
    switch (control) {
        case Control::cmdClear:
            return QStringLiteral("cmdClear");
        case Control::Start:
            return QStringLiteral("Start");
        case Control::ZwischenZeit:
            return QStringLiteral("ZwischenZeit");
        case Control::Stopp:
            return QStringLiteral("Stopp");
        case Control::Text1:
            return QStringLiteral("Text1");
        case Control::Text2:
            return QStringLiteral("Text2");
        case Control::Timer1:
            return QStringLiteral("Timer1");
        case Control::Label2:
            return QStringLiteral("Label2");
        case Control::Line4:
            return QStringLiteral("Line4");
        case Control::Line3:
            return QStringLiteral("Line3");
        case Control::Line2:
            return QStringLiteral("Line2");
        case Control::Line1:
            return QStringLiteral("Line1");
        case Control::Label1:
            return QStringLiteral("Label1");
    }
    return {};
}

// A control the design gives a box: its place, its back colour and, where the design gives
// one, the colour of its text (not the buttons', which the design leaves black).
struct Boxed {
    Control control;
    Layout::Rect place;
    Layout::Rgb back;
    bool hasText;
    Layout::Colour text;
    bool label;  // paints no back of its own: the window's shows through
};

std::vector<Boxed> boxedControls() {
    std::vector<Boxed> all;
    for (const Layout::ButtonDesign& b : Layout::kButtons) {
        all.push_back({b.control, b.place, b.back, false, {}, false});
    }
    for (const Layout::TextBoxDesign* t : {&Layout::kText1, &Layout::kText2}) {
        all.push_back({t->control, t->place, t->back, true, Layout::fixed(t->text), false});
    }
    for (const Layout::LabelDesign* l : {&Layout::kLabel1, &Layout::kLabel2}) {
        all.push_back({l->control, l->place, l->back, true, l->text, true});
    }
    return all;
}

const Layout::ButtonDesign* buttonDesign(Control control) {
    for (const Layout::ButtonDesign& b : Layout::kButtons) {
        if (b.control == control) return &b;
    }
    return nullptr;
}
bool isButton(Control control) { return buttonDesign(control) != nullptr; }
// Whether two controls are the buttons that take turns in one place.
bool takeTurns(Control a, Control b) {
    return isButton(a) && isButton(b) &&
           Layout::buttonInSamePlace(buttonDesign(a)->button) == buttonDesign(b)->button;
}
const Boxed& boxedDesign(Control control) {
    static const std::vector<Boxed> all = boxedControls();
    return *std::find_if(all.begin(), all.end(),
                         [&](const Boxed& b) { return b.control == control; });
}

// The colour most pixels of `area` have, and how many have it.
std::pair<QColor, int> dominant(const QImage& image, const QRect& area,
                                const std::vector<QRect>& leaveOut = {}) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint p(x, y);
            if (std::any_of(leaveOut.begin(), leaveOut.end(),
                            [&](const QRect& r) { return r.contains(p); }))
                continue;
            ++counts[image.pixel(p) | 0xff000000u];
        }
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return {QColor(best), most};
}

// The pixel of `area` nearest in colour to `colour`: the largest of the three channels'
// differences the least.
QColor nearest(const QImage& image, const QRect& area, const QColor& colour) {
    QColor best;
    int bestDistance = 256;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int distance =
                std::max({std::abs(c.red() - colour.red()), std::abs(c.green() - colour.green()),
                          std::abs(c.blue() - colour.blue())});
            if (distance < bestDistance) {
                best = c;
                bestDistance = distance;
            }
        }
    }
    return best;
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
        QCOMPARE(window.windowTitle(), QString::fromUtf8(Layout::kWindow.caption));
        QCOMPARE(window.size(),
                 QSize(px(Layout::kWindow.clientWidth), px(Layout::kWindow.clientHeight)));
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
        const QTimer* timer = f_->window.findChild<QTimer*>(nameOf(Control::Timer1));
        QVERIFY(timer != nullptr);
        QCOMPARE(timer, f_->window.timer1());
        QCOMPARE(timer->interval(), Layout::kTimerIntervalMs);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QVERIFY(!timer->isSingleShot());
        QVERIFY(!timer->isActive());
    }

    // Each control's pixels are its design's twips at 96 dots per inch, inside the client area.
    void controlPlaces_data() {
        QTest::addColumn<Control>("control");
        for (const Boxed& boxed : boxedControls()) {
            QTest::newRow(qPrintable(nameOf(boxed.control))) << boxed.control;
        }
    }
    void controlPlaces() {
        QFETCH(Control, control);
        const Boxed& design = boxedDesign(control);
        const QWidget* widget = f_->window.findChild<QWidget*>(nameOf(control));
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->parentWidget(), &f_->window);
        QCOMPARE(widget->geometry(), pxRect(design.place));

        const Layout::Rect client{0, 0, Layout::kWindow.clientWidth, Layout::kWindow.clientHeight};
        const QRect twips(design.place.left, design.place.top, design.place.width,
                          design.place.height);
        QVERIFY2(QRect(client.left, client.top, client.width, client.height).contains(twips),
                 "the design puts it outside the client area");
        QVERIFY(f_->window.rect().contains(widget->geometry()));
    }

    // Start and Stopp, cmdClear and ZwischenZeit take turns in one place: the design has each
    // pair's edges within 15 twips (a pixel at 96 dots per inch) of each other, and so the
    // window within a pixel.
    void pairedButtonsShareTheirPlace() {
        for (const Layout::ButtonDesign& design : Layout::kButtons) {
            const Form1Controls::Button partner = Layout::buttonInSamePlace(design.button);
            QVERIFY2(partner != design.button, design.caption);
            const Layout::Rect& a = design.place;
            const Layout::Rect& b = Layout::button(partner).place;
            const int edges[][2] = {{a.left, b.left},
                                    {a.top, b.top},
                                    {a.left + a.width, b.left + b.width},
                                    {a.top + a.height, b.top + b.height}};
            for (const auto& edge : edges)
                QVERIFY2(std::abs(edge[0] - edge[1]) <= 15, design.caption);

            const QRect p = f_->button(design.button)->geometry();
            const QRect q = f_->button(partner)->geometry();
            const int pixelEdges[][2] = {{p.left(), q.left()},
                                         {p.top(), q.top()},
                                         {p.right(), q.right()},
                                         {p.bottom(), q.bottom()}};
            for (const auto& edge : pixelEdges)
                QVERIFY2(std::abs(edge[0] - edge[1]) <= 1, design.caption);
        }
    }

    // No box, button or line covers another control, but for the buttons that take turns in
    // one place and the two labels, which paint no back of their own (the credit reaches under
    // the header's left end, and the rule runs along the header's foot).
    void controlsKeepClearOfEachOther() {
        struct Shape {
            Control control;
            QRect pixels;
            bool label;
            bool line;
        };
        std::vector<Shape> shapes;
        for (const Boxed& boxed : boxedControls()) {
            shapes.push_back({boxed.control, pxRect(boxed.place), boxed.label, false});
        }
        for (const Layout::LineDesign& line : Layout::kLines) {
            const int margin = (line.widthPixels + 1) / 2;
            const QLine l = pxLine(line.segment);
            shapes.push_back(
                {line.control,
                 QRect(l.p1(), l.p2()).normalized().adjusted(-margin, -margin, margin, margin),
                 false, true});
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                const Shape& a = shapes[i];
                const Shape& b = shapes[j];
                // The labels paint no back, the arrow's strokes meet, the pairs take turns.
                if (a.label || b.label || (a.line && b.line) || takeTurns(a.control, b.control))
                    continue;
                QVERIFY2(
                    !a.pixels.intersects(b.pixels),
                    qPrintable(nameOf(a.control) + QStringLiteral(" covers ") + nameOf(b.control)));
            }
        }
    }

    // The lines where the design puts them, in its colour and pen width as drawn: the run of
    // line pixels across the line at its middle. The arrow's barbs meet its shaft's top.
    void lines_data() {
        QTest::addColumn<int>("index");  // in Form1Layout::kLines
        for (std::size_t i = 0; i < Layout::kLines.size(); ++i) {
            QTest::newRow(qPrintable(nameOf(Layout::kLines[i].control))) << int(i);
        }
    }
    void lines() {
        QFETCH(int, index);
        const Layout::LineDesign& design = Layout::kLines[std::size_t(index)];
        const auto* line = f_->window.findChild<LineShape*>(nameOf(design.control));
        QVERIFY(line != nullptr);
        const QLine expected = pxLine(design.segment);
        QCOMPARE(line->line(), expected);
        QVERIFY(line->focusPolicy() == Qt::NoFocus);
        QVERIFY(f_->window.rect().contains(expected.p1()));
        QVERIFY(f_->window.rect().contains(expected.p2()));

        const QColor colour = design.colour.windowText
                                  ? f_->window.palette().color(QPalette::WindowText)
                                  : qColour(design.colour.rgb);
        const QImage image = f_->window.grab().toImage();
        const QPoint middle = (expected.p1() + expected.p2()) / 2;
        const bool steep = std::abs(expected.dy()) > std::abs(expected.dx());
        const QPoint across = steep ? QPoint(1, 0) : QPoint(0, 1);
        QCOMPARE(rgb(image.pixelColor(middle)), rgb(colour));
        int run = 1;
        for (QPoint p = middle - across; image.pixelColor(p) == colour; p -= across) ++run;
        for (QPoint p = middle + across; image.pixelColor(p) == colour; p += across) ++run;
        // Across a slanted line a row holds a little more than the pen's width.
        const int width = design.widthPixels;
        const int widest = expected.dx() == 0 || expected.dy() == 0 ? width : width + 1;
        QVERIFY2(run >= width && run <= widest, qPrintable(QStringLiteral("%1 pixels").arg(run)));
    }
    void arrowBarbsMeetTheShaft() {
        const Layout::Segment& shaft = Layout::kLine2.segment;
        const int tipY = std::min(shaft.y1, shaft.y2);
        const struct {
            const Layout::LineDesign* barb;
            int side;  // -1: left of the shaft, 1: right of it
        } barbs[] = {{&Layout::kLine4, -1}, {&Layout::kLine3, 1}};
        for (const auto& b : barbs) {
            const Layout::Segment& s = b.barb->segment;
            const char* name = b.barb->accessibleName;
            QVERIFY2(std::abs(s.x2 - shaft.x1) <= 15 && std::abs(s.y2 - tipY) <= 15, name);
            QVERIFY2(s.y1 > tipY, name);                     // from below the tip
            QVERIFY2((s.x1 - shaft.x1) * b.side > 0, name);  // on its own side
        }
    }

    // A grab of the window: every control's most common colour is its design's back (at rest
    // the buttons shown then, running the others), its text is drawn in the design's text
    // colour, and where no control is the window's own back shows.
    void colours_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<Control>("control");
        for (const bool running : {false, true}) {
            for (const Boxed& boxed : boxedControls()) {
                const bool shown =
                    !isButton(boxed.control) || (boxed.control == Control::Stopp ||
                                                 boxed.control == Control::ZwischenZeit) == running;
                if (!shown) continue;
                QTest::newRow(qPrintable(
                    (running ? QStringLiteral("running: ") : QStringLiteral("at rest: ")) +
                    nameOf(boxed.control)))
                    << running << boxed.control;
            }
        }
    }
    void colours() {
        QFETCH(bool, running);
        QFETCH(Control, control);
        if (running) QTest::mousePress(f_->button(WindowFixture::Button::Start), Qt::LeftButton);
        QCOMPARE(f_->running(), running);
        const Boxed& design = boxedDesign(control);
        const QImage image = f_->window.grab().toImage();
        QCOMPARE(image.size(), f_->window.size());

        // Inside the frames (the labels have none), and for the log left of its scroll bar.
        const int frame = design.label ? 0 : 3;
        QRect inside = pxRect(design.place).adjusted(frame, frame, -frame, -frame);
        if (control == Control::Text1) {
            inside.setRight(f_->text1()->viewport()->mapTo(&f_->window, QPoint(0, 0)).x() +
                            f_->text1()->viewport()->width() - 1);
        }
        const auto [back, count] = dominant(image, inside);
        QCOMPARE(rgb(back), rgb(qColour(design.back)));
        QVERIFY2(count * 2 > inside.width() * inside.height(), qPrintable(rgb(back)));
        if (design.hasText) {
            const QColor text = design.text.windowText
                                    ? f_->window.palette().color(QPalette::WindowText)
                                    : qColour(design.text.rgb);
            const bool textShown = control == Control::Text1   ? !f_->log().empty()
                                   : control == Control::Text2 ? !f_->display().empty()
                                                               : true;
            if (textShown) {
                // Smoothed edges blend text and back; a glyph's core is (nearly) the text's
                // colour. A thin glyph may have no pixel quite in it.
                const QColor core = nearest(image, inside, text);
                const int off = std::max({std::abs(core.red() - text.red()),
                                          std::abs(core.green() - text.green()),
                                          std::abs(core.blue() - text.blue())});
                QVERIFY2(off <= 48, qPrintable(QStringLiteral("the text's colour is %1, the "
                                                              "nearest pixel %2")
                                                   .arg(rgb(text), rgb(core))));
            }
        }
    }

    void windowBack() {
        const QImage image = f_->window.grab().toImage();
        std::vector<QRect> controls;
        for (const Boxed& boxed : boxedControls()) controls.push_back(pxRect(boxed.place));
        for (const Layout::LineDesign& line : Layout::kLines) {
            const QLine l = pxLine(line.segment);
            const int margin = line.widthPixels;
            controls.push_back(
                QRect(l.p1(), l.p2()).normalized().adjusted(-margin, -margin, margin, margin));
        }
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint p(x, y);
                if (std::none_of(controls.begin(), controls.end(),
                                 [&](const QRect& r) { return r.contains(p); }))
                    ++outside;
            }
        }
        const auto [back, count] = dominant(image, f_->window.rect(), controls);
        QCOMPARE(rgb(back), rgb(qColour(Layout::kWindow.back)));
        QCOMPARE(count, outside);
    }

    void fonts_data() {
        QTest::addColumn<Control>("control");
        QTest::addColumn<int>("size");  // twentieths of a point
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        const auto row = [](Control control, const Layout::Font& font) {
            QTest::newRow(qPrintable(nameOf(control)))
                << control << font.size << font.bold << font.underline;
        };
        for (const Layout::ButtonDesign& b : Layout::kButtons) row(b.control, b.font);
        row(Control::Text1, Layout::kText1.font);
        row(Control::Text2, Layout::kText2.font);
        row(Control::Label1, Layout::kLabel1.font);
        QVERIFY(Layout::kLabel2.platformFont);  // the credit keeps the platform's font
    }
    void fonts() {
        QFETCH(Control, control);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        const QWidget* widget = f_->window.findChild<QWidget*>(nameOf(control));
        QVERIFY(widget != nullptr);
        const QFont font = widget->font();
        QCOMPARE(font.pixelSize(), pxOfSize(size));
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.underline(), underline);

        // The face actually drawn is one of the stand-ins for the design's face.
        QCOMPARE(font.family(), QString::fromUtf8(Layout::kFace));
        const QFontInfo resolved(font);
        const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                   QStringLiteral("DejaVu Sans")};
        QVERIFY2(standIns.contains(resolved.family()), qPrintable(resolved.family()));
        QCOMPARE(resolved.pixelSize(), pxOfSize(size));
        QCOMPARE(resolved.bold(), bold);
        QCOMPARE(resolved.underline(), underline);
    }

    void headerFits() {
        const auto* label1 = f_->window.findChild<QLabel*>(nameOf(Control::Label1));
        QVERIFY(label1 != nullptr);
        const QString caption = QString::fromUtf8(Layout::kLabel1.caption);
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
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("caption");
        for (const Layout::ButtonDesign& b : Layout::kButtons) {
            QTest::newRow(qPrintable(nameOf(b.control)))
                << b.control << QString::fromUtf8(b.caption);
        }
    }
    void buttonCaptionFits() {
        QFETCH(Control, control);
        QFETCH(QString, caption);
        const auto* button = f_->window.findChild<QPushButton*>(nameOf(control));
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
