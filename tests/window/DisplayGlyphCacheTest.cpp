/*
 * Compares two DisplayLine widgets that take geometry, font and palette from the window's Text2;
 * one draws from its glyph cache and the other has the cache switched off. Only their text areas
 * are rendered into images. The pixel test first gives each line a placeholder text, for one row
 * also renders it and changes the font, then sets the row's text and demands identical images and
 * the expected use of the cache. The repaint test renders the old and new texts on the plain line
 * offscreen. It then shows the cached line, records the regions of its paint events across the
 * same change, and checks that every differing pixel lies inside them.
 */
#include <QStyleOptionFrame>
#include <QtTest>

#include "WindowFixture.h"
#include "display/DisplayLine.h"
#include "window/Form1Window.h"

using namespace tavimor;

// The display line painted from its glyph cache against the same line painted by QLineEdit's
// own text path: the same pixels for the texts of each locale, for a character the cache
// lacks, after a font change and at twice the pixel density; and a new text repaints at least
// every pixel that changed.
class DisplayGlyphCacheTest : public QObject {
    Q_OBJECT

    // Two lines like the window's display line, one painting from the cache, one not.
    struct Lines {
        // The fixture lives only in this constructor: it serves as the model for geometry, font
        // and palette. `holder` is sized like the model's parent, so both lines sit at the same
        // place in a widget of the same size.
        explicit Lines(const QString& characters) {
            WindowFixture f;
            const QLineEdit* model = f.text2();
            for (DisplayLine* line : {&cached, &plain}) {
                line->setParent(&holder);
                line->setGeometry(model->geometry());
                line->setFont(model->font());
                line->setPalette(model->palette());
                // Both lines get the same extra characters, so the cache switch is the only
                // difference between them.
                line->setCachedCharacters(characters);
            }
            plain.setGlyphCacheEnabled(false);
            holder.resize(model->parentWidget()->size());
        }
        QWidget holder;
        DisplayLine cached;
        DisplayLine plain;
    };

    // The line's text area, painted alone (as a tick repaints it), at `ratio` pixels a point.
    static QImage textArea(DisplayLine& line, qreal ratio = 1) {
        // The contents rectangle comes from the same style and frame width the line edit uses, so
        // the rendered region leaves out the frame; everything outside it stays white in both
        // images.
        QStyleOptionFrame option;
        option.initFrom(&line);
        option.lineWidth = line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line);
        const QRect area =
            line.style()->subElementRect(QStyle::SE_LineEditContents, &option, &line);
        // The image is `ratio` times the widget's size in device pixels: at ratio 2.0 a 100-by-20
        // line renders into 200-by-40 pixels, while painting still uses widget coordinates.
        QImage image(line.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        line.render(&image, QPoint(), QRegion(area), QWidget::RenderFlags());
        return image;
    }

private slots:
    void cachedPixelsEqualTheTextPath_data() {
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromCache");
        QTest::addColumn<int>("pixelSize");  // 0: the window's font
        QTest::addColumn<qreal>("ratio");
        // The text as shown while running. Rows with an empty `characters` string pass no extra
        // characters to the cache.
        const QString c = QStringLiteral("0012.34       laufend      14:03:27");
        QTest::newRow("C") << QString() << c << true << 0 << 1.0;
        QTest::newRow("C, stopped") << QString() << QStringLiteral("0012.34") << true << 0 << 1.0;
        QTest::newRow("German") << QStringLiteral(",%H:%M:%S")
                                << QStringLiteral("0012,34       laufend      14:03:27") << true
                                << 0 << 1.0;
        QTest::newRow("ps_AF two-byte separator")
            << QStringLiteral("\u066B")
            << QStringLiteral("0012\u066B34       laufend      14:03:27") << true << 0 << 1.0;
        QTest::newRow("en_US AM/PM")
            << QStringLiteral(".%I:%M:%S %pAMPM")
            << QStringLiteral("0012.34       laufend      02:03:27 PM") << true << 0 << 1.0;
        QTest::newRow("dashes") << QString() << QStringLiteral("----.--") << true << 0 << 1.0;
        // fromCache is false here, because the line must fall back to the text path and still
        // match it pixel for pixel.
        QTest::newRow("a character the cache lacks")
            << QString() << QStringLiteral("0012.34       laufend      14\u664203") << false << 0
            << 1.0;
        // A nonzero pixelSize sends this row through the font change in the test below.
        QTest::newRow("font change") << QString() << c << true << 12 << 1.0;
        QTest::newRow("twice the pixel density") << QString() << c << true << 0 << 2.0;
    }

    void cachedPixelsEqualTheTextPath() {
        QFETCH(QString, characters);
        QFETCH(QString, text);
        QFETCH(bool, fromCache);
        QFETCH(int, pixelSize);
        QFETCH(qreal, ratio);
        Lines lines(characters);
        // Each line shows a placeholder first, so the row's text arrives as a replacement of an
        // earlier text, as it would on a tick.
        for (DisplayLine* line : {&lines.cached, &lines.plain}) {
            line->replaceText(SharedText(QStringLiteral("0000.00").toStdString()));
            if (pixelSize > 0) {
                (void)textArea(*line);  // the cache built for the first font, then changed
                QFont font = line->font();
                font.setPixelSize(pixelSize);
                line->setFont(font);
            }
            line->replaceText(SharedText(text.toStdString()));
        }
        const QImage cached = textArea(lines.cached, ratio);
        // Cache use is checked only after each image is rendered: the cached line must have used
        // the cache as the row expects, and the plain line never.
        QCOMPARE(lines.cached.paintedFromCache(), fromCache);
        const QImage plain = textArea(lines.plain, ratio);
        QVERIFY(!lines.plain.paintedFromCache());
        // QImage equality needs the same size, format and every pixel.
        QCOMPARE(cached, plain);
    }

    // Each tick repaints only what changed, but at least all of that.
    void aNewTextRepaintsEveryChangedPixel_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("hundredths") << QStringLiteral("0012.34       laufend      14:03:27")
                                    << QStringLiteral("0012.37       laufend      14:03:27");
        // The hundredths carry into the seconds and the time of day changes too, so two separate
        // runs of characters differ.
        QTest::newRow("a second and the time")
            << QStringLiteral("0012.99       laufend      14:03:27")
            << QStringLiteral("0013.02       laufend      14:03:28");
        // Stopping cuts the text down to the elapsed time alone, so the whole former tail must be
        // repainted blank.
        QTest::newRow("Stopp") << QStringLiteral("0012.34       laufend      14:03:27")
                               << QStringLiteral("0012.35");
        // Starting lengthens the text, so the new tail appears where the line was empty.
        QTest::newRow("Start") << QStringLiteral("0009.87")
                               << QStringLiteral("0000.00       laufend      14:03:27");
    }

    void aNewTextRepaintsEveryChangedPixel() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Lines lines{QString()};
        // The expected change is taken from the plain line, rendered offscreen before anything is
        // shown, so it does not depend on what the cached line paints.
        lines.plain.replaceText(SharedText(before.toStdString()));
        const QImage old = textArea(lines.plain);
        lines.plain.replaceText(SharedText(after.toStdString()));
        const QImage changedTo = textArea(lines.plain);

        // Only a shown and exposed widget gets real paint events, and the recorder depends on
        // them.
        lines.holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lines.holder));
        // The first text is set and its paints are processed before the filter goes in, so only
        // the repaint for the new text is recorded.
        lines.cached.replaceText(SharedText(before.toStdString()));
        QCoreApplication::processEvents();
        QRegion repainted;
        struct Recorder : QObject {
            QRegion* region;
            explicit Recorder(QRegion* r) : region(r) {}
            bool eventFilter(QObject*, QEvent* event) override {
                // Adds up every paint region. Returning false lets the line still paint normally.
                if (event->type() == QEvent::Paint)
                    *region += static_cast<QPaintEvent*>(event)->region();
                return false;
            }
        } recorder(&repainted);
        lines.cached.installEventFilter(&recorder);
        lines.cached.replaceText(SharedText(after.toStdString()));
        QCoreApplication::processEvents();
        QVERIFY(lines.cached.paintedFromCache());
        QVERIFY(!repainted.isEmpty());
        // The repaint must be narrower than the whole line, so a widget that simply repainted
        // everything would fail.
        QVERIFY(repainted.boundingRect().width() < lines.cached.width());
        // Both images are at ratio 1, so their pixel coordinates are the widget coordinates the
        // paint regions use. Any pixel that differs outside the recorded region fails the test.
        for (int y = 0; y < old.height(); ++y) {
            for (int x = 0; x < old.width(); ++x) {
                if (old.pixel(x, y) != changedTo.pixel(x, y) && !repainted.contains(QPoint(x, y)))
                    QFAIL(qPrintable(
                        QStringLiteral("(%1, %2) changed, not repainted").arg(x).arg(y)));
            }
        }
    }
};

QTEST_MAIN(DisplayGlyphCacheTest)
#include "DisplayGlyphCacheTest.moc"
