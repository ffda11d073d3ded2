// The window with its session's journal (WindowSession): real presses on the buttons reach the
// journal file in the order made, a clear leaves it alone, and a folder that cannot be used is told
// once in the window's notice while the stopwatch goes on.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <memory>
#include <optional>

#include "WindowFixture.h"
#include "journal/Journal.h"
#include "window/JournalNotice.h"
#include "window/LogMenu.h"
#include "window/RecordAnnouncer.h"

using namespace tavimor;

namespace {

using Button = WindowFixture::Button;

}  // namespace

class SessionJournalTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        f_ = std::make_unique<WindowFixture>();
        QVERIFY(dir_.isValid());
    }
    void cleanup() { f_.reset(); }

    void pressesReachTheJournalInTheOrderMade() {
        const QString folder = dir_.filePath(QStringLiteral("state/tavimor"));
        QString path;
        {
            session().startJournal(true, folder.toStdString());
            QVERIFY(f_->loadAndActivate());
            f_->clickRunWithSplit();
            f_->click(Button::cmdClear);
            QCOMPARE(f_->log(), std::string());
            path = QString::fromStdString(session().journal()->filePath());
            session().endSession();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The run's start note, kept for a later session to continue it, follows its START.
        QByteArray text;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.startsWith("# Run started: ")) text += line + '\n';
        }
        text.chop(1);
        QVERIFY2(text.startsWith("# Tavimor journal\r\n# Date: "), text.constData());
        QVERIFY2(text.endsWith("0000.00        START     14:03:00\r\n"
                               "0005.00    ZWISCHEN  14:03:05\r\n"
                               "0012.00        STOPP     14:03:12\r\n"
                               "\r\n"),
                 text.constData());
        QCOMPARE(text.count('\n'), 3 + 4);
    }

    void noJournalMakesNoFile() {
        const QString folder = dir_.filePath(QStringLiteral("unused"));
        {
            session().startJournal(false, folder.toStdString());
            QVERIFY(f_->loadAndActivate());
            f_->click(Button::Start);
            QVERIFY(session().journal() == nullptr);
            QVERIFY(!f_->window.logMenu()->openJournalFolderAction()->isEnabled());
        }
        QVERIFY(!QDir(folder).exists());
    }

    // A folder under a regular file cannot be made, not even by root.
    void unusableFolderIsReportedOnceAndTheWatchGoesOn() {
        QFile plain(dir_.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        session().startJournal(true, (plain.fileName() + QStringLiteral("/tavimor")).toStdString());
        QVERIFY(f_->loadAndActivate());
        const JournalNotice* notice = f_->window.journalNotice();
        QTRY_VERIFY(notice->isVisible());
        // The notice says what it means, its tooltip gives the cause, naming the folder.
        QVERIFY2(notice->text().contains(QStringLiteral("not being kept on disk")),
                 qPrintable(notice->text()));
        QVERIFY2(notice->toolTip().contains(plain.fileName()), qPrintable(notice->toolTip()));
        QCOMPARE(notice->announcer()->message(), notice->text());
        QCOMPARE(WindowFixture::focusName(), QStringLiteral("Start"));
        QVERIFY(!session().journal()->isOn());
        QVERIFY(!f_->window.logMenu()->openJournalFolderAction()->isEnabled());

        f_->click(Button::Start);
        f_->click(Button::ZwischenZeit);
        f_->click(Button::Stopp);
        const QByteArray log = QByteArray::fromStdString(f_->log());
        QCOMPARE(log.count("\r\n"), 4);  // START, ZWISCHEN, STOPP and the empty line
        QCoreApplication::processEvents();
        QVERIFY(notice->isVisible());
    }

    // The look for a run to continue holds up nothing: while it reads, the window paints and
    // its buttons act; a run started meanwhile means no offer when the look ends.
    void theLookForARunHoldsUpNothing() {
        std::promise<void> go;
        std::shared_future<void> gone = go.get_future().share();
        bool looked = false;
        session().continuation().setFinder([gone, &looked](const std::string&, const std::string&) {
            gone.wait();
            looked = true;
            return std::optional<RunOffer::Offer>(RunOffer::Offer{});
        });
        QSignalSpy ended(&f_->window, &Form1Window::runLookEnded);
        session().startJournal(true, dir_.filePath(QStringLiteral("look")).toStdString());
        QVERIFY(f_->loadAndActivate());
        QVERIFY(!f_->window.grab().isNull());
        f_->click(Button::Start);
        QVERIFY(f_->window.state().running());
        go.set_value();
        QVERIFY(ended.wait());
        QVERIFY(looked);
        QCOMPARE(ended.front().front().toBool(), false);
        QVERIFY(!f_->window.continueRunAction()->isVisible());
        QVERIFY(!f_->window.journalNotice()->isVisible());
    }

private:
    WindowSession& session() { return f_->window.session(); }

    std::unique_ptr<WindowFixture> f_;
    QTemporaryDir dir_;
};

QTEST_MAIN(SessionJournalTest)
#include "SessionJournalTest.moc"
