/*
 * Drives the desktop portal's GlobalShortcuts interface over the session bus, sending hand-built
 * messages without waiting for replies. bind stores the combinations and, if no session is open,
 * listens on the request path before sending CreateSession. sessionCreated keeps the handle and
 * sends BindShortcuts, or closes the session at once if release came in between. shortcutOf
 * matches Activated and Deactivated signals to this session and a key index. active_ marks the
 * keys held down, so a second Activated before a Deactivated counts as an auto-repeat.
 */
#include "settings/PortalGlobalKeys.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QList>
#include <array>
#include <optional>
#include <string_view>

#include "text/Catalogue.h"

namespace {

// One shortcut as BindShortcuts takes it: (sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// Writes the id and then the property map as one D-Bus structure, matching the (sa{sv}) element
// that BindShortcuts takes.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

// Reads the same structure back; qDBusRegisterMetaType needs both directions.
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace tavimor {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
constexpr int kAskTimeoutMs = 2000;

// What each key does, for the desktop's list of shortcuts; in the order of kGlobalKeys.
constexpr std::array<std::string_view, kGlobalKeys.size()> kDescriptions{
    i18nNoop("Tavimor: start or stop the stopwatch"),
    i18nNoop("Tavimor: record a split time"),
    i18nNoop("Tavimor: clear the log"),
};

QDBusMessage portalCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// The trigger as the XDG shortcuts format writes it: "CTRL+ALT+s".
QString trigger(const KeyCombination& combination) {
    // Modifiers go in a fixed order and the key is lower-cased, so control and alt with the key
    // 'S' give CTRL+ALT+s.
    QString text;
    if (combination.control) text += QStringLiteral("CTRL+");
    if (combination.alt) text += QStringLiteral("ALT+");
    if (combination.shift) text += QStringLiteral("SHIFT+");
    if (combination.super) text += QStringLiteral("LOGO+");
    return text + QChar::fromLatin1(combination.key).toLower();
}

}  // namespace

PortalGlobalKeys::PortalGlobalKeys(QObject* parent) : QObject(parent) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The whole message: a slot with the signal's own argument types is not found until the
    // bus library has registered QDBusObjectPath, which may come later.
    bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                SLOT(activated(QDBusMessage)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("Deactivated"), this,
                SLOT(deactivated(QDBusMessage)));
}

PortalGlobalKeys::~PortalGlobalKeys() { release(); }

bool PortalGlobalKeys::offered() {
    // A function-local static runs the blocking query at most once per process. A false answer
    // therefore stays false for the whole session.
    static const bool answer = [] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return false;
        QDBusMessage ask = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        ask << kInterface << QStringLiteral("version");
        const QDBusMessage reply = bus.call(ask, QDBus::Block, kAskTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return false;
        }
        // The reply wraps the version in a variant; anything from 1 up counts. A missing or
        // non-numeric version converts to 0, which gives false.
        return reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt() >= 1;
    }();
    return answer;
}

// Tokens are unique within this object: the first call gives tavimor1, the next tavimor2.
QString PortalGlobalKeys::nextToken() { return QStringLiteral("tavimor%1").arg(++tokens_); }

QString PortalGlobalKeys::requestPath(const QString& token) const {
    QString sender = QDBusConnection::sessionBus().baseService();
    // The unique bus name loses its leading colon and its dots become underscores, so ":1.42"
    // makes the path end in /request/1_42/tavimor1.
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

void PortalGlobalKeys::bind(const GlobalKeyCombinations& combinations) {
    combinations_ = combinations;
    wanted_ = true;
    if (!session_.isEmpty()) {
        bindShortcuts();
        return;
    }
    const QString token = nextToken();
    // The Response handler is connected before the call is sent, so an answer that arrives quickly
    // is not missed.
    QDBusConnection::sessionBus().connect(
        kService, requestPath(token), QStringLiteral("org.freedesktop.portal.Request"),
        QStringLiteral("Response"), this, SLOT(sessionCreated(uint, QVariantMap)));
    QDBusMessage create = portalCall(QStringLiteral("CreateSession"));
    create << QVariantMap{{QStringLiteral("handle_token"), token},
                          {QStringLiteral("session_handle_token"), nextToken()}};
    QDBusConnection::sessionBus().send(create);
}

void PortalGlobalKeys::sessionCreated(uint response, const QVariantMap& results) {
    if (response != 0) return;  // refused or cancelled: the keys stay unbound
    session_ = results.value(QStringLiteral("session_handle")).toString();
    // If release() ran while CreateSession was pending, wanted_ is false, and the new session is
    // closed instead of bound.
    if (!wanted_) {
        release();
        return;
    }
    bindShortcuts();
}

void PortalGlobalKeys::bindShortcuts() {
    QList<PortalShortcut> shortcuts;
    // The shortcut ids are kGlobalKeys' names in index order. shortcutOf relies on this to map a
    // signal back to its index.
    for (std::size_t index = 0; index < combinations_.size(); ++index) {
        const GlobalKey& key = kGlobalKeys[index];
        PortalShortcut shortcut;
        shortcut.id = QString::fromLatin1(key.name.data(), static_cast<qsizetype>(key.name.size()));
        shortcut.properties.insert(QStringLiteral("description"),
                                   QString::fromStdString(tavimor::i18n(kDescriptions[index])));
        shortcut.properties.insert(QStringLiteral("preferred_trigger"),
                                   trigger(combinations_[index]));
        shortcuts.append(shortcut);
    }
    QDBusMessage bind = portalCall(QStringLiteral("BindShortcuts"));
    bind << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{QStringLiteral("handle_token"), nextToken()}};
    QDBusConnection::sessionBus().send(bind);
}

void PortalGlobalKeys::release() {
    wanted_ = false;
    // Forgetting the active keys keeps the first activation in a later session from being taken
    // for a repeat.
    active_.clear();
    // With no session open there is nothing to close. A CreateSession still in flight is closed by
    // sessionCreated, because wanted_ is now false.
    if (session_.isEmpty()) return;
    QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
        kService, session_, QStringLiteral("org.freedesktop.portal.Session"),
        QStringLiteral("Close")));
    session_.clear();
}

// The arguments of Activated and Deactivated: session handle, shortcut id, time stamp, options.
std::optional<std::size_t> PortalGlobalKeys::shortcutOf(const QDBusMessage& signal) const {
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.size() < 2 || session_.isEmpty()) return std::nullopt;
    if (qvariant_cast<QDBusObjectPath>(arguments.at(0)).path() != session_) return std::nullopt;
    const QString id = arguments.at(1).toString();
    for (std::size_t index = 0; index < kGlobalKeys.size(); ++index) {
        const std::string_view name = kGlobalKeys[index].name;
        if (id == QLatin1String(name.data(), static_cast<qsizetype>(name.size()))) return index;
    }
    return std::nullopt;
}

void PortalGlobalKeys::activated(const QDBusMessage& signal) {
    const std::optional<std::size_t> index = shortcutOf(signal);
    // active_ gains an entry, starting false, on first use through operator[], so a key's first
    // activation is never a repeat.
    if (!wanted_ || !index) return;
    bool& active = active_[*index];
    const bool repeat = active;
    active = true;
    emit keyDown(*index, repeat);
}

void PortalGlobalKeys::deactivated(const QDBusMessage& signal) {
    // Marks the key released whatever wanted_ is, so the next Activated counts as a fresh press.
    if (const std::optional<std::size_t> index = shortcutOf(signal)) active_[*index] = false;
}

}  // namespace tavimor
