/*
 * Tracks three lock sources and the logind session's Active flag, all on D-Bus and all
 * asynchronous. start() subscribes to both screen savers' ActiveChanged signals and asks each for
 * its current state. It then asks logind on the system bus for this program's session; once that
 * is found, sessionFound() follows the session's PropertiesChanged and reads all of its
 * properties. Saver updates go through set(), and session properties through
 * takeSessionProperties(). Each of these emits changed() only when a stored value actually
 * differs. Replies that fail or never come leave the defaults in place: unlocked and active.
 */
#include "window/SessionLockWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariant>

namespace tavimor {

namespace {

// The saver service names also serve as the interface names in askSaver.
const QString kFreedesktopSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kGnomeSaver = QStringLiteral("org.gnome.ScreenSaver");
const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kLoginManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kLoginSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Runs `onReply` with the reply's message when a call is answered without an error.
template <typename OnReply>
void whenAnswered(QObject* owner, const QDBusPendingCall& call, OnReply onReply) {
    // The watcher is a child of `owner`, so if the owner goes first the watcher goes with it and
    // onReply never runs. Error replies are dropped.
    auto* watcher = new QDBusPendingCallWatcher(call, owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [watcher, onReply](QDBusPendingCallWatcher*) {
                         watcher->deleteLater();
                         if (!watcher->isError()) onReply(watcher->reply());
                     });
}

}  // namespace

SessionLockWatch::SessionLockWatch(QObject* parent) : QObject(parent) {}

void SessionLockWatch::start() {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        // From whichever object the saver sends it: KDE's sends on two paths.
        session.connect(QString(), QString(), kFreedesktopSaver, QStringLiteral("ActiveChanged"),
                        this, SLOT(freedesktopSaverChanged(bool)));
        session.connect(QString(), QString(), kGnomeSaver, QStringLiteral("ActiveChanged"), this,
                        SLOT(gnomeSaverChanged(bool)));
        askSaver(kFreedesktopSaver, QStringLiteral("/org/freedesktop/ScreenSaver"),
                 &SessionLockWatch::freedesktopSaver_);
        askSaver(kGnomeSaver, QStringLiteral("/org/gnome/ScreenSaver"),
                 &SessionLockWatch::gnomeSaver_);
    }
    QDBusConnection system = QDBusConnection::systemBus();
    // With no system bus, lockedHint_ stays false and sessionActive_ stays true.
    if (!system.isConnected()) return;
    // This program's session: the caller's own, else the user's display session ("auto").
    QDBusMessage find =
        QDBusMessage::createMethodCall(kLogin, QStringLiteral("/org/freedesktop/login1"),
                                       kLoginManager, QStringLiteral("GetSession"));
    find << QStringLiteral("auto");
    whenAnswered(this, system.asyncCall(find), [this](const QDBusMessage& reply) {
        // A reply without arguments leaves the session unknown and nothing followed.
        if (reply.arguments().isEmpty()) return;
        sessionFound(qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path());
    });
}

// The reply's first argument, read as a bool, goes through set() into the member named by `into`,
// so changed() fires only if the state differs.
void SessionLockWatch::askSaver(const QString& service, const QString& path,
                                bool SessionLockWatch::*into) {
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetActive"));
    whenAnswered(this, QDBusConnection::sessionBus().asyncCall(ask),
                 [this, into](const QDBusMessage& reply) {
                     if (!reply.arguments().isEmpty()) {
                         set(into, reply.arguments().constFirst().toBool());
                     }
                 });
}

void SessionLockWatch::sessionFound(const QString& path) {
    if (path.isEmpty()) return;
    QDBusConnection system = QDBusConnection::systemBus();
    // The signal is connected before GetAll is sent, so a change made after the read is still
    // caught.
    system.connect(kLogin, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                   SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(kLogin, path, kProperties, QStringLiteral("GetAll"));
    getAll << kLoginSession;
    whenAnswered(this, system.asyncCall(getAll), [this](const QDBusMessage& reply) {
        if (reply.arguments().isEmpty()) return;
        takeSessionProperties(qdbus_cast<QVariantMap>(reply.arguments().constFirst()));
    });
}

void SessionLockWatch::freedesktopSaverChanged(bool active) {
    set(&SessionLockWatch::freedesktopSaver_, active);
}

void SessionLockWatch::gnomeSaverChanged(bool active) {
    set(&SessionLockWatch::gnomeSaver_, active);
}

void SessionLockWatch::sessionPropertiesChanged(const QString& interface,
                                                const QVariantMap& changed, const QStringList&) {
    // Other interfaces are ignored, and so is the invalidated list: a property that is only
    // invalidated keeps its last value.
    if (interface == kLoginSession) takeSessionProperties(changed);
}

void SessionLockWatch::takeSessionProperties(const QVariantMap& properties) {
    // A property missing from the map keeps its old value. A value wrapped in a QDBusVariant is
    // unwrapped before being read as a bool.
    const auto take = [&properties](const char* name, bool& into) {
        const auto found = properties.constFind(QLatin1String(name));
        if (found == properties.constEnd()) return;
        QVariant v = *found;
        if (v.canConvert<QDBusVariant>()) v = qvariant_cast<QDBusVariant>(v).variant();
        into = v.toBool();
    };
    const bool wasLocked = lockedHint_;
    const bool wasActive = sessionActive_;
    take("LockedHint", lockedHint_);
    take("Active", sessionActive_);
    // A single changed() covers both properties. For example, LockedHint turning true while Active
    // stays true emits it once.
    if (lockedHint_ != wasLocked || sessionActive_ != wasActive) emit changed();
}

void SessionLockWatch::set(bool SessionLockWatch::*fact, bool value) {
    // An unchanged value emits nothing, so a repeated ActiveChanged(true) gives only one
    // changed().
    if (this->*fact == value) return;
    this->*fact = value;
    emit changed();
}

}  // namespace tavimor
