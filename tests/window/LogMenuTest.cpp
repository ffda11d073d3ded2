// The log's context menu: its entries, saving the log as text or CSV through the save dialog
// (opened with Ctrl+S in the log), a save that fails, Copy as CSV and Open journal folder.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>

#include "WindowFixture.h"
#include "export/LogCsv.h"
#include "window/LogMenu.h"

using namespace tavimor;

namespace {

using Button = WindowFixture::Button;

// The first shown top-level widget of a type with an object name, or null.
template <typename Widget>
Widget* shown(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* typed = qobject_cast<Widget*>(widget);
        // Hidden widgets are skipped, so a menu or dialog that was closed but not yet deleted is
        // never returned.
        if (typed != nullptr && typed->isVisible() && typed->objectName() == QLatin1String(name)) {
            return typed;
        }
    }
    return nullptr;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields "(unreadable)" rather than empty bytes, so a failed
    // write cannot match an empty expected value by chance.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

}  // namespace

// Takes the URLs that QDesktopServices would hand to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL handed to open, in the order the calls came.
    QList<QUrl> urls;
public slots:
    // setUrlHandler finds this slot by the name "open", so its name and its const QUrl& parameter
    // must stay as they are.
    void open(const QUrl& url) { urls << url; }
};

class LogMenuTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh window, loaded and activated, with a run and a split clicked, so the
    // log has lines to save and copy.
    void init() {
        f_ = std::make_unique<WindowFixture>();
        QVERIFY(f_->loadAndActivate());
        f_->clickRunWithSplit();
        QVERIFY(dir_.isValid());
    }
    // Menus, dialogs and message boxes left open are deleted before the fixture that owns the
    // window goes. Otherwise shown() in the next test could find a stale one by its name.
    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != &f_->window) delete widget;
        }
        f_.reset();
    }

    void contextMenuKeepsCopyAndSelectAllAndAddsOurs() {
        QWidget* viewport = f_->text1()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = nullptr;
        // Polled, since the menu may appear only after the event loop runs.
        QTRY_VERIFY((menu = shown<QMenu>("logMenu")) != nullptr);
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            // The items of a run to continue are there only while one is offered.
            if (action->isSeparator() || !action->isVisible()) continue;
            // Any shortcut after the tab is dropped, then the mnemonic ampersands, so
            // "&Copy\tCtrl+C" becomes "Copy".
            QString text = action->text().section(QLatin1Char('\t'), 0, 0);
            entries << text.remove(QLatin1Char('&'));
        }
        QVERIFY2(entries.contains(QStringLiteral("Copy")), qPrintable(entries.join(',')));
        QVERIFY2(entries.contains(QStringLiteral("Select All")), qPrintable(entries.join(',')));
        const QStringList ours = {QStringLiteral("Save log as\u2026"),
                                  QStringLiteral("Copy as CSV"),
                                  QStringLiteral("Open journal folder")};
        // The three entries must be the last visible ones, in this order, after the editor's own
        // entries.
        QCOMPARE(entries.mid(entries.size() - 3), ours);
        // No journal was started in this test, so there is no folder to open.
        QVERIFY(!f_->window.logMenu()->openJournalFolderAction()->isEnabled());  // no journal
        menu->close();
    }

    // Ctrl+S in the log, a name typed into the save dialog: text or CSV by the name's ending,
    // else by the chosen file type.
    void ctrlSSavesThroughTheDialog_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("csvFilter");
        QTest::addColumn<QString>("savedAs");
        QTest::addColumn<bool>("csv");
        QTest::newRow("text") << "log.txt" << false << "log.txt" << false;
        QTest::newRow("csv by name") << "log.csv" << false << "log.csv" << true;
        QTest::newRow("csv by type") << "log" << true << "log.csv" << true;
        QTest::newRow("text by type") << "log" << false << "log.txt" << false;
    }
    void ctrlSSavesThroughTheDialog() {
        QFETCH(QString, name);
        QFETCH(bool, csvFilter);
        QFETCH(QString, savedAs);
        QFETCH(bool, csv);
        f_->text1()->setFocus();
        QTest::keyClick(f_->text1(), Qt::Key_S, Qt::ControlModifier);
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shown<QFileDialog>("saveLogDialog")) != nullptr);
        // dir_ lasts for all rows, so "log.csv" from the "csv by name" row already exists when
        // "csv by type" saves. An overwrite question would then stop the save.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        // The filter is chosen before the name is typed, so a name with no ending ("log") takes
        // its ending from the filter.
        if (csvFilter) dialog->selectNameFilter(QStringLiteral("CSV (*.csv)"));
        dialog->setDirectory(dir_.path());
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(fileName != nullptr);
        fileName->setText(name);
        QTest::keyClick(fileName, Qt::Key_Return);

        const std::string log = f_->log();
        const QByteArray expected = QByteArray::fromStdString(csv ? LogCsv::fromLog(log) : log);
        // Polled, since the file may be written only after the dialog has been accepted.
        QTRY_COMPARE(contents(dir_.filePath(savedAs)), expected);
        // Guards against the comparison passing between two near-empty texts.
        QVERIFY(log.size() > 100);
    }

    // A save that cannot be written says so and changes nothing; the stopwatch goes on.
    void failedSaveIsToldInAMessageBox() {
        // A plain file named "plain" makes "plain/log.txt" impossible to create, because its
        // parent is not a folder.
        QFile plain(dir_.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("x") == 1);
        plain.close();
        const QString target = dir_.filePath(QStringLiteral("plain/log.txt"));
        QVERIFY(!f_->window.logMenu()->saveTo(target, LogExport::Format::Text));
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = shown<QMessageBox>("logMenuMessage")) != nullptr);
        QVERIFY2(box->text().contains(target), qPrintable(box->text()));
        // The file in the way keeps its one byte.
        QCOMPARE(contents(plain.fileName()), QByteArray("x"));
        box->close();

        // After the failure, Start still adds to the log.
        const std::size_t before = f_->log().size();
        f_->click(Button::Start);
        QVERIFY(f_->log().size() > before);
    }

    void copyAsCsvPutsTheCsvOnTheClipboard() {
        f_->window.logMenu()->copyCsvAction()->trigger();
        // The clipboard must hold exactly the text that LogCsv makes from the whole log.
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), LogCsv::fromLog(f_->log()));
    }

    void openJournalFolderOpensTheSessionsFolder() {
        const QString folder = dir_.filePath(QStringLiteral("journal"));
        // Starting a journal in a folder is what enables the action.
        f_->window.session().startJournal(true, folder.toStdString());
        UrlCatcher catcher;
        // URLs with the file scheme go to catcher instead of the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QAction* action = f_->window.logMenu()->openJournalFolderAction();
        QVERIFY(action->isEnabled());
        action->trigger();
        // Unset before the comparison, since a failing QCOMPARE returns early and would leave the
        // handler pointing at the local catcher.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
    }

private:
    // Replaced in each init. dir_, by contrast, is made once and shared by every test.
    std::unique_ptr<WindowFixture> f_;
    QTemporaryDir dir_;
};

QTEST_MAIN(LogMenuTest)
#include "LogMenuTest.moc"
