#include "app/CommandReceiver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantMap>
#include <cmath>

#include "core/RecordKinds.h"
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

void CommandReceiver::publish() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    if (!bus.registerObject(QString::fromLatin1(kPath), this,
                            QDBusConnection::ExportScriptableContents)) {
        return;
    }
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    request << QString::fromLatin1(kName) << (kAllowReplacement | kReplaceExisting);
    bus.asyncCall(request);
}

bool CommandReceiver::running() const { return window_.state().running(); }

double CommandReceiver::elapsed() const {
    return running() ? static_cast<double>(window_.form().elapsedNow()) : lastElapsed_;
}

void CommandReceiver::Start() { act(QStringLiteral("Start")); }
void CommandReceiver::Split() { act(QStringLiteral("Split")); }
void CommandReceiver::Stop() { act(QStringLiteral("Stop")); }
void CommandReceiver::Clear() { act(QStringLiteral("Clear")); }

void CommandReceiver::act(const QString& method) {
    const std::optional<RemoteCommand> command = Remote::fromMethodName(method.toStdString());
    if (!command) return;
    if (!window_.press(Remote::button(*command), PressedBy::Command) && calledFromDBus()) {
        sendErrorReply(QString::fromLatin1(kNotShownError),
                       QStringLiteral("%1 is not shown").arg(method));
    }
}

void CommandReceiver::recorded(const QString& line) {
    // The record is told while its handler runs, before the buttons change: its kind says
    // whether a run began or ended.
    const auto is = [&line](RecordKind kind) {
        return line.contains(
            QLatin1String(RecordKinds::row(kind).label.data(),
                          static_cast<qsizetype>(RecordKinds::row(kind).label.size())));
    };
    const bool started = is(RecordKind::Start);
    const bool stopped = is(RecordKind::Stopp);
    if (stopped) {
        // The STOPP line's seconds, as the display keeps them.
        lastElapsed_ = std::round(static_cast<double>(window_.form().elapsedNow()) * 100) / 100;
    }
    emit Recorded(line);
    if (!started && !stopped) return;
    QDBusMessage changed = QDBusMessage::createSignal(
        QString::fromLatin1(kPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    changed << QString::fromLatin1(kInterface) << QVariantMap{{QStringLiteral("Running"), started}}
            << QStringList();
    QDBusConnection::sessionBus().send(changed);
}

}  // namespace tavimor
