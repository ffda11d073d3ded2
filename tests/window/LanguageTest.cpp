// The window's texts from the catalogue chosen at start: the log's menu (ours, and Qt's own
// from Qt's translation of the same language) and the buttons' tooltips; with no catalogue,
// English. A language written right to left turns the menus, message boxes and the notice,
// never the window. Which catalogue a language setting chooses is LanguageChoiceTest's.

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/QtTranslations.h"
#include "journal/CloseQuestion.h"
#include "text/Catalogue.h"
#include "time/WallClock.h"
#include "window/CloseQuestionBox.h"
#include "window/JournalNotice.h"

using namespace tavimor;

namespace {

QMenu* shownLogMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (menu != nullptr && menu->isVisible() && menu->objectName() == QLatin1String("logMenu"))
            return menu;
    }
    return nullptr;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QtTranslations::install(chooseLanguage({"C"})); }

    // German, then English (Qt's German texts must go) and French.
    void menuAndTooltipsFromTheChosenCatalogue_data() {
        QTest::addColumn<QString>("language");  // the catalogue chosen; "en": none
        QTest::addColumn<QString>("ours");      // our entry of the log's menu
        QTest::addColumn<QString>("qts");       // Qt's own Copy entry, without its '&'
        QTest::addColumn<QString>("tooltip");   // Start's
        QTest::newRow("German") << "de"
                                << "Als CSV kopieren"
                                << "Kopieren"
                                << "Start (Taste S)";
        QTest::newRow("English") << "en"
                                 << "Copy as CSV"
                                 << "Copy"
                                 << "Start (key S)";
        QTest::newRow("French") << "fr"
                                << "Copier au format CSV"
                                << "Copier"
                                << "Start (touche S)";
    }
    void menuAndTooltipsFromTheChosenCatalogue() {
        QFETCH(QString, language);
        QFETCH(QString, ours);
        QFETCH(QString, qts);
        QFETCH(QString, tooltip);
        // As the program starts: the language first, Qt's own texts once Qt is up.
        const std::string chosen = chooseLanguage({language.toStdString()});
        QCOMPARE(QString::fromStdString(chosen), language);
        QtTranslations::install(chosen);

        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        QCOMPARE(f.button(WindowFixture::Button::Start)->toolTip(), tooltip);
        QWidget* viewport = f.text1()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = shownLogMenu()) != nullptr);
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        QVERIFY2(entries.contains(ours), qPrintable(entries.join(',')));
        QVERIFY2(entries.contains(qts), qPrintable(entries.join(',')));
        menu->close();
    }

    // In Arabic the menu, the message boxes and the notice run right to left; the stopwatch
    // window, a fixed drawing, does not. In English nothing turns.
    void rightToLeftLanguageTurnsAllButTheWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Arabic") << "ar" << true;
        QTest::newRow("English") << "en" << false;
    }
    void rightToLeftLanguageTurnsAllButTheWindow() {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        const std::vector<std::string> languages = translatedLanguages();
        if (rightToLeft && std::find(languages.begin(), languages.end(), "ar") == languages.end())
            QSKIP("no Arabic translation is built in (po/ar.po)");
        QtTranslations::install(chooseLanguage({language.toStdString()}));
        const Qt::LayoutDirection turned = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;

        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        QCOMPARE(QApplication::layoutDirection(), turned);
        QCOMPARE(f.window.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(f.text1()->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(f.window.journalNotice()->layoutDirection(), turned);
        QWidget* viewport = f.text1()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = shownLogMenu()) != nullptr);
        QCOMPARE(menu->layoutDirection(), turned);
        menu->close();
        // The close question, a message box of the window's own.
        f.window.closeQuestion()->setPending([] {
            return CloseQuestion::Pending{true, TimeOfDay{14, 3, 5}};
        });
        QVERIFY(!f.window.closeQuestion()->allowsClose(CloseQuestion::Closing::ByUser));
        QMessageBox* box = f.window.closeQuestion()->box();
        QVERIFY(box != nullptr);
        QCOMPARE(box->layoutDirection(), turned);
        QTest::keyClick(box, Qt::Key_Escape);
    }
};

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
