/*
 * Checks the program's icon as compiled in from the XPM: 32 by 32 pixels, fully opaque, at most 16
 * colours, black top corners, and a colour for each part of the drawing. It also checks that the
 * PNGs installed at 32, 64 and 128 pixels equal the XPM scaled by pixel repetition. It runs
 * without a GUI.
 */
#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>
#include <QtTest>

#include "tavimor.xpm"

// The program's icon: a small, opaque, few-colour picture, and the PNG renderings installed
// for the desktop must be that same picture scaled pixel for pixel.
class IconTest : public QObject {
    Q_OBJECT

private:
    // ARGB32 gives every pixel an alpha channel, which the opacity check reads; the PNGs are
    // converted to the same format before comparing.
    static QImage xpm() { return QImage(tavimor_xpm).convertToFormat(QImage::Format_ARGB32); }

private slots:
    void xpmIsOpaque32x32InAtMost16Colours() {
        const QImage icon = xpm();
        QCOMPARE(icon.size(), QSize(32, 32));

        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb pixel = icon.pixel(x, y);
                QVERIFY2(qAlpha(pixel) == 255,
                         qPrintable(QStringLiteral("transparent at %1,%2").arg(x).arg(y)));
                colours.insert(pixel);
            }
        }
        QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
        // The header's colour count is what a 16-colour reader goes by.
        QVERIFY(QString::fromLatin1(tavimor_xpm[0]).split(u' ').value(2).toInt() <= 16);
        QCOMPARE(icon.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(icon.pixel(31, 0), qRgb(0, 0, 0));
    }

    void xpmHasEveryPartsColour_data() {
        QTest::addColumn<int>("hue");  // -1 for grey
        QTest::newRow("grey case and dial") << -1;
        QTest::newRow("red buttons") << 0;
        QTest::newRow("yellow hand") << 60;
        QTest::newRow("green crown") << 120;
        QTest::newRow("blue foot") << 220;
    }

    void xpmHasEveryPartsColour() {
        QFETCH(int, hue);
        const QImage icon = xpm();
        bool found = false;
        for (int y = 0; y < icon.height() && !found; ++y) {
            for (int x = 0; x < icon.width() && !found; ++x) {
                const QColor colour = icon.pixelColor(x, y);
                if (hue < 0) {
                    // Grey means no saturation, and a value of at least 96 excludes the black
                    // background.
                    found = colour.hsvSaturation() == 0 && colour.value() >= 96;
                } else {
                    // Hue distance wraps around the circle: for a hue of 350 against red at 0, 360
                    // − 350 = 10, which is within 25. The saturation test excludes pixels with no
                    // hue.
                    const int distance = qAbs(colour.hsvHue() - hue);
                    found = colour.hsvSaturation() > 128 && colour.value() > 128 &&
                            qMin(distance, 360 - distance) <= 25;
                }
            }
        }
        QVERIFY(found);
    }

    void pngMatchesXpm_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("32x32") << 32;
        QTest::newRow("64x64") << 64;
        QTest::newRow("128x128") << 128;
    }

    void pngMatchesXpm() {
        QFETCH(int, size);
        // TAVIMOR_ICON_DIR comes from the build, so the test reads the PNGs that will be
        // installed.
        const QString path = QStringLiteral(TAVIMOR_ICON_DIR "/tavimor-%1.png").arg(size);
        const QImage png(path);
        QVERIFY2(!png.isNull(), qPrintable(path));
        const QImage expected =
            xpm().scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(png.convertToFormat(QImage::Format_ARGB32) == expected,
                 "stale rendering: run packaging/render-icons.py");
    }
};

QTEST_GUILESS_MAIN(IconTest)
#include "IconTest.moc"
