// Every language's notice and close question as Qt draws them: each character with a real
// glyph (none drawn as a box) of a font that language's readers have, the notice's two
// lines within its strip at the design's size, and the close question within the width of
// the window at the design's size, over which it opens (its answers in one row, its title
// whole, its question in three lines at most), as a table over every translation built in
// (and English). Where a script's font is not installed (fonts-noto-cjk for Chinese,
// Japanese and Korean, scripts/setup.sh --tests; DejaVu Sans for Arabic) the language's
// row is skipped, naming the package.

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QWidget>
#include <string>

#include "WindowFixture.h"
#include "app/QtTranslations.h"
#include "design/Form1Layout.h"
#include "design/LogMenuItems.h"
#include "journal/CloseQuestion.h"
#include "journal/JournalProblem.h"
#include "journal/SessionContinuation.h"
#include "text/Catalogue.h"
#include "time/WallClock.h"
#include "window/CloseQuestionBox.h"
#include "window/JournalNotice.h"

using namespace tavimor;

namespace {

// The fonts a script's readers have on a Debian desktop (family names start so), and the
// package; none for the Latin, Cyrillic and Greek of the default font.
struct ScriptFont {
    QStringList families;
    const char* package = nullptr;
};

ScriptFont fontFor(const QString& language) {
    if (language == QLatin1String("ja") || language == QLatin1String("ko") ||
        language.startsWith(QLatin1String("zh")))
        return {{QStringLiteral("Noto Sans CJK"), QStringLiteral("Noto Serif CJK")},
                "fonts-noto-cjk"};
    if (language == QLatin1String("ar"))
        return {{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic"),
                 QStringLiteral("Noto Naskh Arabic")},
                "fonts-dejavu-core"};
    return {};
}

bool anyStartsWith(const QStringList& names, const QStringList& starts) {
    for (const QString& name : names) {
        for (const QString& start : starts) {
            if (name.startsWith(start)) return true;
        }
    }
    return false;
}

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The characters of `text` that `font` (with Qt's fallbacks) draws as .notdef, the box, and
// the families it draws `text` in.
QString missingGlyphs(const QString& text, const QFont& font, QStringList& families) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (!families.contains(family)) families << family;
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0) missing += QStringLiteral("[a box in %1]").arg(family);
        }
    }
    return missing;
}

}  // namespace

class ScriptFontTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QtTranslations::install(chooseLanguage({"C"})); }

    void everyLanguageDrawnAndFitting_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        for (const std::string& language : translatedLanguages()) {
            QTest::newRow(language.c_str()) << QString::fromStdString(language);
        }
    }

    void everyLanguageDrawnAndFitting() {
        QFETCH(QString, language);
        QtTranslations::install(chooseLanguage({language.toStdString()}));
        const ScriptFont wanted = fontFor(language);
        if (wanted.package != nullptr &&
            !anyStartsWith(QFontDatabase::families(), wanted.families)) {
            QSKIP(qPrintable(QStringLiteral("no font of %1 is installed (%2): %3 cannot be "
                                            "drawn as its readers see it")
                                 .arg(wanted.families.join(QLatin1String(", ")),
                                      QLatin1String(wanted.package), language)));
        }

        QWidget window;
        window.resize(406, 370);
        auto* notice = new JournalNotice(&window);
        notice->stopped(QStringLiteral("cause"));
        const QFont font = notice->font();

        // The notice's heading and hint, each on one line of its own (the two share the
        // strip), and the notice once the records are kept again, alone in it.
        const QRect room = notice->contentsRect();
        const QFontMetrics metrics(font);
        // One line as drawn, in whichever fonts the script takes.
        const auto oneLine = [&metrics](const std::string& text) {
            return metrics.boundingRect(QRect(0, 0, 100000, 1000), 0, fromUtf8(text)).height();
        };
        const struct {
            std::string text;
            int height;
        } lines[] = {{JournalProblem::heading(), oneLine(JournalProblem::heading())},
                     {JournalProblem::hint(), oneLine(JournalProblem::hint())},
                     {JournalProblem::keptAgain(), room.height()}};
        for (const auto& line : lines) {
            const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, fromUtf8(line.text));
            QVERIFY2(needed.height() <= line.height,
                     qPrintable(QStringLiteral("%1: \"%2\" takes %3x%4 px; it has %5x%6")
                                    .arg(language, fromUtf8(line.text))
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(line.height)));
        }
        const QRect whole = metrics.boundingRect(room, Qt::TextWordWrap, notice->text());
        QVERIFY2(whole.height() <= room.height() && whole.width() <= room.width(),
                 qPrintable(QStringLiteral("%1: the notice needs %2x%3 px, the strip has %4x%5")
                                .arg(language)
                                .arg(whole.width())
                                .arg(whole.height())
                                .arg(room.width())
                                .arg(room.height())));

        // The offer of a run to continue, at its longest (two-digit hours, many records), beside
        // its buttons, whose texts fit them; and each thing the notice tells after a try.
        JournalReader::OpenRun run;
        run.records.resize(188);
        run.records.front().timeOfDay = "23:59:59";
        run.sessionStart = {2026, 12, 31, 23, 59, 59};
        const std::string offer = SessionContinuation::offerText(run);
        std::vector<std::string> told;
        for (const SessionContinuation::Outcome outcome :
             {SessionContinuation::Outcome::NoRun, SessionContinuation::Outcome::TakenElsewhere,
              SessionContinuation::Outcome::Changed}) {
            told.push_back(SessionContinuation().outcomeText(outcome));
        }
        notice->offer(fromUtf8(offer));
        const QRect offerRoom = notice->contentsRect().adjusted(3, 3, -3, -3);
        const QRect offerNeeds = metrics.boundingRect(offerRoom, Qt::TextWordWrap, fromUtf8(offer));
        QVERIFY2(
            offerNeeds.height() <= offerRoom.height() && offerNeeds.width() <= offerRoom.width(),
            qPrintable(QStringLiteral("%1: the offer needs %2x%3 px, it has %4x%5")
                           .arg(language)
                           .arg(offerNeeds.width())
                           .arg(offerNeeds.height())
                           .arg(offerRoom.width())
                           .arg(offerRoom.height())));
        for (const QPushButton* button : {notice->continueButton(), notice->leaveButton()}) {
            const int needs = button->fontMetrics().horizontalAdvance(button->text()) + 8;
            QVERIFY2(needs <= button->width(),
                     qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, its button has %4")
                                    .arg(language, button->text())
                                    .arg(needs)
                                    .arg(button->width())));
        }
        for (const std::string& text : told) {
            const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, fromUtf8(text));
            QVERIFY2(needed.height() <= room.height(),
                     qPrintable(QStringLiteral("%1: \"%2\" takes %3 px of %4")
                                    .arg(language, fromUtf8(text))
                                    .arg(needed.height())
                                    .arg(room.height())));
        }

        // Every text of the notice and the close question with real glyphs, in the font of
        // the language's readers.
        QStringList texts{
            notice->text(),
            fromUtf8(JournalProblem::keptAgain()),
            fromUtf8(*CloseQuestion::question(CloseQuestion::Closing::ByUser,
                                              {true, TimeOfDay{14, 3, 0, 0}})),
            fromUtf8(CloseQuestion::title()),
            fromUtf8(CloseQuestion::saveAs()),
            fromUtf8(CloseQuestion::closeAnyway()),
            fromUtf8(CloseQuestion::cancel()),
            fromUtf8(offer),
            notice->continueButton()->text(),
            notice->leaveButton()->text(),
            fromUtf8(LogMenuItems::text(LogMenuItems::Item::ContinueRun)),
            fromUtf8(LogMenuItems::text(LogMenuItems::Item::LeaveRun)),
        };
        for (const std::string& text : told) texts << fromUtf8(text);
        QStringList families;
        for (const QString& text : texts) {
            const QString missing = missingGlyphs(text, font, families);
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QStringLiteral("%1: \"%2\" %3").arg(language, text, missing)));
        }
        QVERIFY2(wanted.package == nullptr || anyStartsWith(families, wanted.families),
                 qPrintable(QStringLiteral("%1 is drawn in %2, not in %3")
                                .arg(language, families.join(QLatin1String(", ")),
                                     wanted.families.join(QLatin1String(", ")))));
        // The notice's text runs as its language is written; the window never turns.
        QCOMPARE(notice->layoutDirection(), rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);

        closeQuestionFitsOverTheWindow(language);
    }

private:
    // The close question as the window opens it, against the window's width at the design's
    // size: the box's own margins and icon column taken as laid out, the question wrapped in
    // what is left. Measured, not shown at that width: Qt widens a message box to the
    // screen's taste, which is not the design's.
    static void closeQuestionFitsOverTheWindow(const QString& language) {
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        f.window.closeQuestion()->setPending([] {
            return CloseQuestion::Pending{true, TimeOfDay{14, 3, 0, 0}};
        });
        QVERIFY(!f.window.closeQuestion()->allowsClose(CloseQuestion::Closing::ByUser));
        QMessageBox* box = f.window.closeQuestion()->box();
        QVERIFY(box != nullptr);
        QTRY_VERIFY(box->isVisible());
        const auto* question = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const auto* answers = box->findChild<QDialogButtonBox*>();
        QVERIFY(question != nullptr && answers != nullptr);

        const int place = Form1Layout::pixels(Form1Layout::kWindow.clientWidth);
        const QMargins margins = box->layout()->contentsMargins();
        const int row = answers->sizeHint().width() + margins.left() + margins.right();
        QVERIFY2(row <= place,
                 qPrintable(QStringLiteral("%1: the answers \"%2\" take %3 px in a row; the "
                                           "window is %4 px wide")
                                .arg(language, fromUtf8(CloseQuestion::saveAs() + "\", \"" +
                                                        CloseQuestion::closeAnyway() + "\", \"" +
                                                        CloseQuestion::cancel()))
                                .arg(row)
                                .arg(place)));
        const int title = QFontMetrics(box->font()).horizontalAdvance(box->windowTitle());
        QVERIFY2(title <= place,
                 qPrintable(QStringLiteral("%1: the title \"%2\" takes %3 px; the window is %4 px")
                                .arg(language, box->windowTitle())
                                .arg(title)
                                .arg(place)));
        const int room = place - (box->width() - question->contentsRect().width());
        const QFontMetrics metrics(question->font());
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, question->text());
        const int lines = (needed.height() + metrics.leading()) / metrics.lineSpacing();
        QVERIFY2(needed.width() <= room && lines <= 3,
                 qPrintable(QStringLiteral("%1: the question \"%2\" takes %3 lines, %4 px wide; "
                                           "it has 3 lines of %5 px")
                                .arg(language, question->text())
                                .arg(lines)
                                .arg(needed.width())
                                .arg(room)));
        QTest::keyClick(box, Qt::Key_Escape);
    }
};

QTEST_MAIN(ScriptFontTest)
#include "ScriptFontTest.moc"
