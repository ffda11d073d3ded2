// The window in the user's language: the language setting of the environment chooses the
// texts of the log's menu (ours and Qt's own) and of the buttons' tooltips; a language
// without a translation gets English; a language written right to left turns the menus,
// message boxes and the notice, never the window.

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
#include "text/UserLanguages.h"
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
    void cleanup() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) qunsetenv(name);
        QtTranslations::install(chooseLanguage({"C"}));
    }

    void menuAndTooltipsInTheUsersLanguage_data() {
        QTest::addColumn<QString>("setting");  // NAME=value words
        QTest::addColumn<QString>("ours");     // our entry of the log's menu
        QTest::addColumn<QString>("qts");      // Qt's own Copy entry, without its '&'
        QTest::addColumn<QString>("tooltip");  // Start's
        QTest::newRow("German") << "LANG=de_DE.UTF-8"
                                << "Als CSV kopieren"
                                << "Kopieren"
                                << "Start (Taste S)";
        QTest::newRow("Austrian German") << "LC_MESSAGES=de_AT.UTF-8 LANG=en_GB.UTF-8"
                                         << "Als CSV kopieren"
                                         << "Kopieren"
                                         << "Start (Taste S)";
        QTest::newRow("German first in LANGUAGE") << "LANGUAGE=de:en LANG=en_US.UTF-8"
                                                  << "Als CSV kopieren"
                                                  << "Kopieren"
                                                  << "Start (Taste S)";
        QTest::newRow("English") << "LANG=en_US.UTF-8"
                                 << "Copy as CSV"
                                 << "Copy"
                                 << "Start (key S)";
        QTest::newRow("French") << "LANG=fr_FR.UTF-8"
                                << "Copier au format CSV"
                                << "Copier"
                                << "Start (touche S)";
        QTest::newRow("Finnish, untranslated") << "LANG=fi_FI.UTF-8"
                                               << "Copy as CSV"
                                               << "Copy"
                                               << "Start (key S)";
        QTest::newRow("LC_ALL=C over LANGUAGE") << "LANGUAGE=de LC_ALL=C LANG=de_DE.UTF-8"
                                                << "Copy as CSV"
                                                << "Copy"
                                                << "Start (key S)";
    }
    void menuAndTooltipsInTheUsersLanguage() {
        QFETCH(QString, setting);
        QFETCH(QString, ours);
        QFETCH(QString, qts);
        QFETCH(QString, tooltip);
        for (const QString& word : setting.split(QLatin1Char(' '))) {
            qputenv(word.section(QLatin1Char('='), 0, 0).toLatin1().constData(),
                    word.section(QLatin1Char('='), 1).toUtf8());
        }
        // As the program starts: the language first, Qt's own texts once Qt is up.
        QtTranslations::install(chooseLanguage(UserLanguages::preferred()));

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
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Arabic") << "LANG=ar_EG.UTF-8" << true;
        QTest::newRow("English") << "LANG=en_US.UTF-8" << false;
    }
    void rightToLeftLanguageTurnsAllButTheWindow() {
        QFETCH(QString, setting);
        QFETCH(bool, rightToLeft);
        const std::vector<std::string> languages = translatedLanguages();
        if (rightToLeft && std::find(languages.begin(), languages.end(), "ar") == languages.end())
            QSKIP("no Arabic translation is built in (po/ar.po)");
        qputenv(setting.section(QLatin1Char('='), 0, 0).toLatin1().constData(),
                setting.section(QLatin1Char('='), 1).toUtf8());
        QtTranslations::install(chooseLanguage(UserLanguages::preferred()));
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
