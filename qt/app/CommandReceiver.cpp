/*
 * Serves the stopwatch on the session bus as a virtual object that reads every message itself.
 * publish() registers the object and asks for the shared name. handleMessage() sends property
 * calls to properties() and the interface's own calls to command(), which acts on the window's
 * session. The window's recorded signal feeds recorded(), which forwards each log line and tells
 * when Running flips. Running and Elapsed are read from the window's records at each request; only
 * the last signalled running state is kept.
 */
#include "app/CommandReceiver.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QVariantMap>
#include <optional>

#include "core/Records.h"
#include "settings/RemoteCommand.h"
#include "window/Form1Window.h"

namespace tavimor {

namespace {

// RequestName's flags: let a newer window take the name, and take it from an older one.
constexpr uint kAllowReplacement = 0x1;
constexpr uint kReplaceExisting = 0x2;

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kIntrospectable = QStringLiteral("org.freedesktop.DBus.Introspectable");

// Reads exactly the view's size, so the text need not end in a NUL.
QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The interface's properties, in the order of the introspection.
struct Property {
    const char* name;
    const char* type;
};
// Shared by introspect() and GetAll, so both list the same names in the same order.
constexpr Property kPropertyList[] = {{"Running", "b"}, {"Elapsed", "d"}};

// Whether a call without an interface is one of org.freedesktop.DBus.Properties', as Qt
// takes it: by its name and its arguments' types.
bool isPropertiesCall(const QString& member, const QString& signature) {
    // Member and signature must both match. A Get with one string, for example, is not a
    // properties call; it falls to command(), which rejects it as unknown.
    return (member == QLatin1String("Get") && signature == QLatin1String("ss")) ||
           (member == QLatin1String("Set") && signature == QLatin1String("ssv")) ||
           (member == QLatin1String("GetAll") && signature == QLatin1String("s"));
}

// Qt's own answers to a call it does not know.
QDBusMessage unknownMethod(const QDBusMessage& call) {
    const QString where = call.interface().isEmpty()
                              ? QStringLiteral("any interface")
                              : QStringLiteral("interface '%1'").arg(call.interface());
    return call.createErrorReply(
        QDBusError::UnknownMethod,
        QStringLiteral("No such method '%1' in %2 at object path '%3' (signature '%4')")
            .arg(call.member(), where, call.path(), call.signature()));
}
QDBusMessage interfaceNotFound(const QDBusMessage& call, const QString& interface) {
    return call.createErrorReply(
        QDBusError::UnknownInterface,
        QStringLiteral("Interface %1 was not found in object %2").arg(interface, call.path()));
}

}  // namespace

// The window becomes the QObject parent, so the receiver is deleted with it.
CommandReceiver::CommandReceiver(Form1Window& window)
    : QDBusVirtualObject(&window), window_(window) {
    // Records made before publish() succeeds send no Recorded signal, because published_ is still
    // false.
    connect(&window, &Form1Window::recorded, this, &CommandReceiver::recorded);
}

void CommandReceiver::publish(std::function<void()> reachable) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no connected bus, or with the path already taken, nothing is published, but reachable
    // is still called so the caller is told.
    if (!bus.isConnected() || !bus.registerVirtualObject(QString::fromLatin1(kPath), this)) {
        if (reachable) reachable();
        return;
    }
    // Set before the name is granted: the object is already reachable by the connection's unique
    // name.
    published_ = true;
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    request << QString::fromLatin1(kName) << (kAllowReplacement | kReplaceExisting);
    // The watcher is parented to this object and deleted after it reports, so startup does not
    // wait on the bus daemon.
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(request), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [answer, reachable = std::move(reachable)] {
                // Called whether the name was granted or not; the reply itself is not read.
                if (reachable) reachable();
                answer->deleteLater();
            });
}

bool CommandReceiver::running() const { return window_.records().running(); }

double CommandReceiver::elapsed() const {
    if (running()) return static_cast<double>(window_.form().elapsedNow());
    // The last STOPP's seconds, as the display keeps them.
    const Record* stopp = window_.records().lastStopp();
    // For example, a STOPP with 12345 hundredths gives 123.45; no STOPP, or one without
    // hundredths, gives 0.0.
    return stopp != nullptr && stopp->hundredths ? static_cast<double>(*stopp->hundredths) / 100
                                                 : 0.0;
}

// The path argument is not used: the object is registered only at kPath.
QString CommandReceiver::introspect(const QString&) const {
    // As Qt writes an exported object's: the properties, the signal, then the methods.
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(QLatin1String(kInterface));
    for (const Property& p : kPropertyList) {
        xml += QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"read\"/>\n")
                   .arg(QLatin1String(p.name), QLatin1String(p.type));
    }
    xml += QStringLiteral(
        "    <signal name=\"Recorded\">\n"
        "      <arg name=\"line\" type=\"s\" direction=\"out\"/>\n"
        "    </signal>\n");
    // One method with no arguments for each row of Remote::kCommands, so a new row appears here
    // without further changes.
    for (const Remote::CommandNames& row : Remote::kCommands) {
        xml += QStringLiteral("    <method name=\"%1\">\n    </method>\n").arg(latin1(row.method));
    }
    return xml + QStringLiteral("  </interface>\n");
}

bool CommandReceiver::handleMessage(const QDBusMessage& message,
                                    const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    const QString interface = message.interface();
    // The introspection stays Qt's: the standard interfaces and introspect()'s part.
    if (interface == kIntrospectable ||
        (interface.isEmpty() && message.member() == QLatin1String("Introspect") &&
         message.signature().isEmpty())) {
        // Returning false leaves Introspect to Qt, which combines introspect()'s XML with the
        // standard interfaces.
        return false;
    }
    QDBusMessage reply;
    if (interface == kProperties ||
        (interface.isEmpty() && isPropertiesCall(message.member(), message.signature()))) {
        reply = properties(message);
    } else if (interface.isEmpty() || interface == QLatin1String(kInterface)) {
        reply = command(message);
    } else {
        reply =
            message.createErrorReply(QDBusError::UnknownInterface,
                                     QStringLiteral("No such interface '%1' at object path '%2'")
                                         .arg(interface, message.path()));
    }
    // command() returns an invalid message for a successful call that wants no reply: nothing is
    // sent, but the call is still claimed.
    if (reply.type() != QDBusMessage::InvalidMessage) connection.send(reply);
    return true;
}

QDBusMessage CommandReceiver::command(const QDBusMessage& call) {
    // Any argument makes the call unknown before its name is even looked up.
    const std::optional<RemoteCommand> command =
        call.signature().isEmpty() ? Remote::fromMethodName(call.member().toStdString())
                                   : std::nullopt;
    if (!command) return unknownMethod(call);
    // carryOut() decides from the session whether the button or the run is offered; on false, the
    // NotShown error goes back and nothing changes.
    if (!Remote::carryOut(*command, window_.session())) {
        return call.createErrorReply(QString::fromLatin1(kNotShownError),
                                     *command == RemoteCommand::Continue
                                         ? QStringLiteral("no run to continue")
                                         : QStringLiteral("%1 is not shown").arg(call.member()));
    }
    return call.isReplyRequired() ? call.createReply() : QDBusMessage();
}

QDBusMessage CommandReceiver::properties(const QDBusMessage& call) const {
    const QString member = call.member();
    // Checked again because handleMessage routes every call on the Properties interface here,
    // whatever its member or signature.
    if (!isPropertiesCall(member, call.signature())) return unknownMethod(call);
    const QList<QVariant> arguments = call.arguments();
    // Index 0, and index 1 for Get and Set, exist because the signature was checked above.
    const QString interface = arguments.at(0).toString();
    const bool ours = interface == QLatin1String(kInterface);
    // An unknown name gives an invalid QVariant, which the branches below turn into
    // UnknownProperty.
    const auto value = [this](const QString& name) -> QVariant {
        if (name == QLatin1String("Running")) return running();
        if (name == QLatin1String("Elapsed")) return elapsed();
        return {};
    };
    if (member == QLatin1String("GetAll")) {
        // Qt answers with the object's properties whatever the interface asked for.
        QVariantMap all;
        for (const Property& p : kPropertyList) {
            all.insert(QLatin1String(p.name), value(QLatin1String(p.name)));
        }
        return call.createReply(QVariant::fromValue(all));
    }
    const QString name = arguments.at(1).toString();
    // For example, interface org.tavimor.Tavimor and name Elapsed give org.tavimor.Tavimor.Elapsed
    // for the error texts; an empty interface leaves only the name.
    const QString path = interface.isEmpty() ? name : interface + QLatin1Char('.') + name;
    const QDBusMessage notFound = call.createErrorReply(
        QDBusError::UnknownProperty,
        QStringLiteral("Property %1 was not found in object %2").arg(path, call.path()));
    if (member == QLatin1String("Get")) {
        // As Qt has it: a property is asked for by its interface, never without one.
        if (!ours) return interfaceNotFound(call, interface);
        const QVariant got = value(name);
        // Wrapped in QDBusVariant so the value goes out as a variant, the type Get's reply
        // carries.
        return got.isValid() ? call.createReply(QVariant::fromValue(QDBusVariant(got))) : notFound;
    }
    // Set: every property is read only.
    if (!ours && !interface.isEmpty()) return interfaceNotFound(call, interface);
    // Only Running and Elapsed get past this, to the read-only error below.
    if (!value(name).isValid()) return notFound;
    return call.createErrorReply(QDBusError::PropertyReadOnly,
                                 QStringLiteral("Property %1 is read-only").arg(path));
}

void CommandReceiver::recorded(const QString& line) {
    // Told once the log shows the record; the records say whether a run began or ended.
    if (published_) {
        QDBusMessage signal =
            QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                       QStringLiteral("Recorded"));
        signal << line;
        QDBusConnection::sessionBus().send(signal);
    }
    // Compared with the last value signalled, so records that leave Running as it was send no
    // PropertiesChanged.
    const bool nowRunning = running();
    if (nowRunning == wasRunning_) return;
    wasRunning_ = nowRunning;
    QDBusMessage changed = QDBusMessage::createSignal(QString::fromLatin1(kPath), kProperties,
                                                      QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, a map holding only Running, and an empty list of
    // invalidated names; Elapsed is never included.
    changed << QString::fromLatin1(kInterface)
            << QVariantMap{{QStringLiteral("Running"), nowRunning}} << QStringList();
    QDBusConnection::sessionBus().send(changed);
}

}  // namespace tavimor
