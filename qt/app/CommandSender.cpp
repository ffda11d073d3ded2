/*
 * Carries one command-line request to the open window. A short-lived QCoreApplication and a
 * private, named session-bus connection carry deliver(). deliver() asks the bus daemon who queues
 * for the shared name, looks up the first owner's process id, and calls the command's method on
 * that owner. The Delivery it fills is made into a Report by Remote::report, and
 * finishRemoteCommand prints the report's text and returns its status.
 */
#include "app/CommandSender.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "app/CommandReceiver.h"

namespace tavimor {

namespace {

using Result = Remote::Delivery::Result;

QDBusMessage busCall(const QString& method, const QString& argument) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    call << argument;
    return call;
}

// NoReply and Timeout both count as a window that did not answer in time.
bool isTimeout(const QDBusMessage& reply) {
    return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

// The window started last, asked over `bus` to carry out `command`.
Remote::Delivery deliver(RemoteCommand command, QDBusConnection& bus) {
    QElapsedTimer clock;
    clock.start();
    // Each bus call gets what is left of the single budget, at least 1 ms. If the budget were 1000
    // ms and 300 ms had passed, the next call could wait 700 ms.
    const auto remaining = [&clock] {
        return std::max<int>(1, Remote::kAnswerTimeoutMs - static_cast<int>(clock.elapsed()));
    };
    Remote::Delivery delivery;
    if (!bus.isConnected()) return delivery;  // no session bus: no window can be reached

    const QDBusMessage owners = bus.call(
        busCall(QStringLiteral("ListQueuedOwners"), QString::fromLatin1(CommandReceiver::kName)),
        QDBus::Block, remaining());
    if (owners.type() == QDBusMessage::ErrorMessage) {
        // No owner means no window is open: the default delivery is returned, the same as with no
        // bus.
        if (owners.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            return delivery;
        }
        delivery.result = isTimeout(owners) ? Result::NoAnswer : Result::Failed;
        delivery.detail = owners.errorMessage().toStdString();
        return delivery;
    }
    const QStringList queue = owners.arguments().value(0).toStringList();
    if (queue.isEmpty()) return delivery;
    // The owner's unique name, so that the call cannot reach a window that took the name since.
    const QString window = queue.front();
    // Each queued connection is a window, so the queue's length is the number of windows.
    delivery.windows = static_cast<int>(queue.size());

    const QDBusMessage process = bus.call(
        busCall(QStringLiteral("GetConnectionUnixProcessID"), window), QDBus::Block, remaining());
    // The process id is optional: if the lookup fails, processId keeps its default and the command
    // is still sent.
    if (process.type() == QDBusMessage::ReplyMessage) {
        delivery.processId = process.arguments().value(0).toLongLong();
    }

    const QDBusMessage call = QDBusMessage::createMethodCall(
        window, QString::fromLatin1(CommandReceiver::kPath),
        QString::fromLatin1(CommandReceiver::kInterface),
        QString::fromUtf8(Remote::methodName(command).data(),
                          static_cast<qsizetype>(Remote::methodName(command).size())));
    const QDBusMessage reply = bus.call(call, QDBus::Block, remaining());
    if (reply.type() == QDBusMessage::ReplyMessage) {
        delivery.result = Result::Acted;
    } else if (reply.errorName() == QLatin1String(CommandReceiver::kNotShownError)) {
        delivery.result = Result::NotShown;
    } else if (isTimeout(reply)) {
        delivery.result = Result::NoAnswer;
    } else if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) {
        delivery.result = Result::Gone;  // the window closed since it was looked up
        delivery.detail = reply.errorMessage().toStdString();
    } else {
        delivery.result = Result::Failed;
        delivery.detail = reply.errorMessage().toStdString();
    }
    return delivery;
}

}  // namespace

Remote::Report sendToOpenWindow(RemoteCommand command, const std::string& program, char* argv0) {
    // Qt sees none of the program's arguments here: they are the window's, if one opens.
    int argc = 1;
    // A one-element argv ending in null; argc is passed by reference and must outlive app, so both
    // are locals in this scope.
    char* argv[] = {argv0, nullptr};
    // Qt D-Bus needs a QCoreApplication instance; this one is destroyed on return, before any
    // QApplication is made.
    const QCoreApplication app(argc, argv);
    // A connection of its own, closed before the window's QApplication comes.
    const QString name = QStringLiteral("tavimor-command");
    Remote::Delivery delivery;
    {
        // The inner scope drops this handle before disconnectFromBus, so the named connection has
        // no users left when it is closed.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        delivery = deliver(command, bus);
    }
    QDBusConnection::disconnectFromBus(name);
    return Remote::report(command, delivery, program);
}

int finishRemoteCommand(const Remote::Report& report) {
    const QByteArray text = QString::fromStdString(report.text).toLocal8Bit();
    // The report chooses the stream; its text is written unchanged, with no newline added.
    std::FILE* stream = report.toStandardError ? stderr : stdout;
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    std::fflush(stream);
    return report.exitStatus;
}

}  // namespace tavimor
