// What the window tells of its journal: the notice takes no focus, the keys go on acting on
// the stopwatch while it shows, it keeps clear of the buttons and tells screen readers; closing
// from the window system while records are not on the disk asks, with three answers and
// Escape for Cancel, and a close by the program itself never asks.

#include <QtTest/qtestspontaneevent.h>

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "WindowFixture.h"
#include "design/AnnouncementPacing.h"
#include "journal/CloseQuestion.h"
#include "journal/JournalProblem.h"
#include "window/CloseQuestionBox.h"
#include "window/JournalNotice.h"
#include "window/RecordAnnouncer.h"

using namespace tavimor;

namespace {

using Button = WindowFixture::Button;

// The close box pressed: the window system's close, which Qt delivers as a spontaneous event.
void closeFromWindowSystem(QWidget& window) {
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

// Types a key into whatever has the focus, as a user would.
void type(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

}  // namespace

class JournalNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f_ = std::make_unique<WindowFixture>(); }
    void cleanup() { f_.reset(); }

    void noticeLeavesTheKeysToTheStopwatch() {
        QVERIFY(f_->loadAndActivate());
        JournalNotice* notice = f_->window.journalNotice();
        // The records' announcements long heard (see announcedAfterTheRecordIsHeard).
        notice->setSinceRecord([] { return AnnouncementPacing::kRecordHeard; });
        type(Qt::Key_S);  // Start: the run is on when the journal fails
        notice->stopped(QStringLiteral("cannot write the journal /j: No space left on device"));
        QVERIFY(notice->isVisible());
        QCOMPARE(QApplication::activeWindow(), &f_->window);
        QCOMPARE(WindowFixture::focusName(), QStringLiteral("Stopp"));
        for (const Button which :
             {Button::Start, Button::Stopp, Button::ZwischenZeit, Button::cmdClear}) {
            QVERIFY2(!notice->geometry().intersects(f_->button(which)->geometry()),
                     qPrintable(f_->button(which)->objectName()));
        }
        QVERIFY(!notice->geometry().intersects(f_->text1()->geometry()));
        QVERIFY(!notice->geometry().intersects(static_cast<QWidget*>(f_->text2())->geometry()));
        QCOMPARE(notice->text(), QString::fromStdString(JournalProblem::notice()));
        QVERIFY(notice->toolTip().contains(QStringLiteral("No space left on device")));

        f_->wallClock.set(14, 3, 5);
        type(Qt::Key_Z);
        type(Qt::Key_Z);
        f_->wallClock.set(14, 3, 12);
        type(Qt::Key_S);
        QCOMPARE(f_->log(),
                 "\r\n"
                 "0012.00        STOPP     14:03:12\r\n"
                 "0005.00    ZWISCHEN  14:03:05\r\n"
                 "0005.00    ZWISCHEN  14:03:05\r\n"
                 "0000.00        START     14:03:00\r\n");
        type(Qt::Key_Tab);  // Tab passes the notice by, too
        QVERIFY(QApplication::focusWidget() != notice);
        QCOMPARE(notice->announcer()->message(), notice->text());

        notice->keptAgain();
        QCOMPARE(notice->text(), QString::fromStdString(JournalProblem::keptAgain()));
        QCOMPARE(notice->announcer()->message(), notice->text());
        QCOMPARE(QApplication::activeWindow(), &f_->window);
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), JournalProblem::kKeptAgainShownMs + 5000);
    }

    // Right after a record, the notice is announced once the record has had time to be heard,
    // and only its latest text; after a record heard, at once.
    void announcedAfterTheRecordIsHeard() {
        QVERIFY(f_->loadAndActivate());
        JournalNotice* notice = f_->window.journalNotice();
        std::chrono::milliseconds since{500};
        notice->setSinceRecord([&since] { return since; });
        notice->stopped(QStringLiteral("cause"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->announcer()->message(), QString());
        QVERIFY(notice->announcement()->isActive());
        QCOMPARE(notice->announcement()->interval(), 1500);
        notice->keptAgain();
        QCOMPARE(notice->announcer()->message(), QString());
        QMetaObject::invokeMethod(const_cast<QTimer*>(notice->announcement()), "timeout");
        QCOMPARE(notice->announcer()->message(),
                 QString::fromStdString(JournalProblem::keptAgain()));

        since = AnnouncementPacing::kRecordHeard;
        notice->stopped(QStringLiteral("cause"));
        QVERIFY(!notice->announcement()->isActive());
        QCOMPARE(notice->announcer()->message(), notice->text());
    }

    // A click puts the notice away; the focus stays where it was.
    void clickPutsTheNoticeAway() {
        QVERIFY(f_->loadAndActivate());
        JournalNotice* notice = f_->window.journalNotice();
        notice->stopped(QStringLiteral("cause"));
        QTest::mouseClick(notice, Qt::LeftButton);
        QVERIFY(!notice->isVisible());
        QCOMPARE(WindowFixture::focusName(), QStringLiteral("Start"));
    }

    void closingAsksWhileRecordsAreNotOnDisk_data() {
        QTest::addColumn<QString>("answer");  // the button's name, or "escape"
        QTest::addColumn<bool>("closed");
        QTest::newRow("close anyway") << "closeAnyway" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("escape") << "escape" << false;
        QTest::newRow("save, then close") << "saveLogAs" << true;
    }
    void closingAsksWhileRecordsAreNotOnDisk() {
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QVERIFY(f_->loadAndActivate());
        f_->clickRunWithSplit();
        f_->window.closeQuestion()->setPending([] {
            return CloseQuestion::Pending{true, TimeOfDay{14, 3, 5}};
        });

        closeFromWindowSystem(f_->window);
        QVERIFY(f_->window.isVisible());
        QMessageBox* box = f_->window.closeQuestion()->box();
        QVERIFY(box != nullptr);
        QTRY_VERIFY(box->isVisible());
        QVERIFY2(box->text().contains(QStringLiteral("since 14:03:05 are not on disk")),
                 qPrintable(box->text()));
        QCOMPARE(box->buttons().size(), 3);

        QTemporaryDir dir;
        if (answer == QLatin1String("escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->findChild<QPushButton*>(answer)->click();
        }
        if (answer == QLatin1String("saveLogAs")) {
            QFileDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = f_->window.findChild<QFileDialog*>(
                             QStringLiteral("saveLogDialog"))) != nullptr &&
                        dialog->isVisible());
            QVERIFY(f_->window.isVisible());  // not before the log is saved
            dialog->setDirectory(dir.path());
            auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            fileName->setText(QStringLiteral("log.txt"));
            QTest::keyClick(fileName, Qt::Key_Return);
            QFile saved(dir.filePath(QStringLiteral("log.txt")));
            QTRY_VERIFY(saved.exists());
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), QByteArray::fromStdString(f_->log()));
        }
        QTRY_COMPARE(f_->window.isVisible(), !closed);
        QTRY_VERIFY(f_->window.closeQuestion()->box() == nullptr);
    }

    // Nothing pending: the close box closes at once. Records pending but the program closing
    // the window itself (its quitting, the session's end): no question either.
    void closingDoesNotAskOtherwise() {
        QVERIFY(f_->loadAndActivate());
        closeFromWindowSystem(f_->window);
        QVERIFY(!f_->window.isVisible());

        f_->window.show();
        f_->window.closeQuestion()->setPending([] {
            return CloseQuestion::Pending{true, TimeOfDay{14, 3, 5}};
        });
        QVERIFY(f_->window.close());
        QVERIFY(f_->window.closeQuestion()->box() == nullptr);
    }

private:
    std::unique_ptr<WindowFixture> f_;
};

QTEST_MAIN(JournalNoticeTest)
#include "JournalNoticeTest.moc"
