#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <string>

#include "WindowFixture.h"
#include "app/CommandReceiver.h"
#include "settings/RemoteCommand.h"
#include "text/Catalogue.h"

using namespace tavimor;

// Every row of the commands' table (Remote::kCommands) reaches the ways a command comes in
// that are built from it apart from the command line (CommandLineTest): a method of the
// window's bus interface that the window takes, and, for a launcher command, the desktop
// entry's action, translated as the program translates its title. Run on a private session
// bus (dbus-run-session); without one, the bus's part is skipped.
class RemoteTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { chooseLanguage({"de"}); }

    void everyCommandIsABusMethod() {
        if (!QDBusConnection::sessionBus().isConnected()) QSKIP("no session bus");
        WindowFixture fixture;
        fixture.window.load();
        auto* receiver = new CommandReceiver(fixture.window);
        bool reachable = false;
        receiver->publish([&reachable] { reachable = true; });
        QTRY_VERIFY(reachable);
        // Another connection, so that every call goes through the bus.
        QDBusConnection probe =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("probe"));
        QVERIFY(probe.isConnected());
        const QString window = QDBusConnection::sessionBus().baseService();
        const auto call = [&](const QString& interface, const QString& member) {
            QDBusPendingCallWatcher watcher(probe.asyncCall(QDBusMessage::createMethodCall(
                window, QString::fromLatin1(CommandReceiver::kPath), interface, member)));
            QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
            if (!watcher.isFinished()) finished.wait(5000);
            return watcher.reply();
        };

        const QDBusMessage introspection = call(
            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        QCOMPARE(introspection.type(), QDBusMessage::ReplyMessage);
        const QString xml = introspection.arguments().value(0).toString();
        const qsizetype begin =
            xml.indexOf(QStringLiteral("<interface name=\"org.tavimor.Tavimor\">"));
        QVERIFY(begin >= 0);
        const QString ours =
            xml.mid(begin, xml.indexOf(QStringLiteral("</interface>"), begin) - begin);
        QCOMPARE(ours.count(QStringLiteral("<method ")), qsizetype(Remote::kCommands.size()));

        for (const Remote::CommandNames& row : Remote::kCommands) {
            const QString method = QString::fromLatin1(row.method.data(), row.method.size());
            QVERIFY2(ours.contains(QStringLiteral("<method name=\"%1\">").arg(method)),
                     qPrintable(method));
            // Taken: it acts, or says that its button is not shown; never an unknown method.
            const QDBusMessage reply =
                call(QString::fromLatin1(CommandReceiver::kInterface), method);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage ||
                         reply.errorName() == QLatin1String(CommandReceiver::kNotShownError),
                     qPrintable(method + QStringLiteral(": ") + reply.errorName()));
        }
    }

    void launcherCommandsAreDesktopActions() {
        QFile file(QStringLiteral(TAVIMOR_DESKTOP_FILE));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), TAVIMOR_DESKTOP_FILE);
        // The entry's keys, by group.
        std::map<QString, std::map<QString, QString>> groups;
        QString group;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('['))) {
                group = line.mid(1, line.size() - 2);
            } else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0) {
                groups[group][line.left(equals)] = line.mid(equals + 1);
            }
        }
        // A key's value; a missing one fails the comparison.
        const auto key = [&groups](const QString& in, const char* name) {
            const auto found = groups[in].find(QLatin1String(name));
            return found != groups[in].end() ? found->second : QStringLiteral("(missing)");
        };
        const QString entry = QStringLiteral("Desktop Entry");
        QString actions;
        for (const Remote::CommandNames& row : Remote::kCommands) {
            const QString method = QString::fromLatin1(row.method.data(), row.method.size());
            const QString name = QStringLiteral("Desktop Action ") + method;
            if (!row.launcher) {
                QVERIFY2(groups.count(name) == 0, qPrintable(name));
                continue;
            }
            actions += method + QLatin1Char(';');
            QVERIFY2(groups.count(name) == 1, qPrintable(name));
            QCOMPARE(key(name, "Name"), QString::fromUtf8(row.title.data(), row.title.size()));
            QCOMPARE(key(name, "Exec"),
                     key(entry, "Exec") + QStringLiteral(" --") +
                         QString::fromLatin1(row.option.data(), row.option.size()));
            // Translated as the program translates the title (where the build had msgfmt).
            if (groups[entry].count(QStringLiteral("GenericName[de]")) != 0) {
                QCOMPARE(key(name, "Name[de]"), QString::fromStdString(i18n(row.title)));
            }
        }
        QCOMPARE(key(entry, "Actions"), actions);
    }
};

QTEST_MAIN(RemoteTableTest)
#include "RemoteTableTest.moc"
