#include "app/CommandReceiver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>

#include "core/Records.h"
#include "settings/RemoteCommand.h"
#include "window/Form1Window.h"

namespace tavimor {

namespace {

// RequestName's flags: let a newer window take the name, and take it from an older one.
constexpr uint kAllowReplacement = 0x1;
constexpr uint kReplaceExisting = 0x2;

}  // namespace

CommandReceiver::CommandReceiver(Form1Window& window) : QObject(&window), window_(window) {
    connect(&window, &Form1Window::recorded, this, &CommandReceiver::recorded);
}

void CommandReceiver::publish(std::function<void()> reachable) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.registerObject(QString::fromLatin1(kPath), this,
                                                  QDBusConnection::ExportScriptableContents)) {
        if (reachable) reachable();
        return;
    }
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    request << QString::fromLatin1(kName) << (kAllowReplacement | kReplaceExisting);
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(request), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [answer, reachable = std::move(reachable)] {
                if (reachable) reachable();
                answer->deleteLater();
            });
}

bool CommandReceiver::running() const { return window_.records().running(); }

double CommandReceiver::elapsed() const {
    if (running()) return static_cast<double>(window_.form().elapsedNow());
    // The last STOPP's seconds, as the display keeps them.
    const Record* stopp = window_.records().lastStopp();
    return stopp != nullptr && stopp->hundredths ? static_cast<double>(*stopp->hundredths) / 100
                                                 : 0.0;
}

void CommandReceiver::Start() { act(QStringLiteral("Start")); }
void CommandReceiver::Split() { act(QStringLiteral("Split")); }
void CommandReceiver::Stop() { act(QStringLiteral("Stop")); }
void CommandReceiver::Clear() { act(QStringLiteral("Clear")); }
void CommandReceiver::Continue() { act(QStringLiteral("Continue")); }

void CommandReceiver::act(const QString& method) {
    const std::optional<RemoteCommand> command = Remote::fromMethodName(method.toStdString());
    if (!command) return;
    if (!Remote::carryOut(*command, window_.session()) && calledFromDBus()) {
        sendErrorReply(QString::fromLatin1(kNotShownError),
                       *command == RemoteCommand::Continue
                           ? QStringLiteral("no run to continue")
                           : QStringLiteral("%1 is not shown").arg(method));
    }
}

void CommandReceiver::recorded(const QString& line) {
    // Told once the log shows the record; the records say whether a run began or ended.
    emit Recorded(line);
    const bool nowRunning = running();
    if (nowRunning == wasRunning_) return;
    wasRunning_ = nowRunning;
    QDBusMessage changed = QDBusMessage::createSignal(
        QString::fromLatin1(kPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    changed << QString::fromLatin1(kInterface)
            << QVariantMap{{QStringLiteral("Running"), nowRunning}} << QStringList();
    QDBusConnection::sessionBus().send(changed);
}

}  // namespace tavimor
