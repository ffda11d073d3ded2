#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QDBusPendingCallWatcher;

namespace tavimor {

// Follows whether the screen is locked and whether the user's session is the one in front,
// from what the desktop tells on D-Bus:
// - the screen saver's ActiveChanged on the session bus (org.freedesktop.ScreenSaver, which
//   KDE and others offer, and org.gnome.ScreenSaver), asked for its state at the start;
// - logind's session of this program on the system bus (org.freedesktop.login1): its
//   LockedHint and Active properties, read at the start and followed by PropertiesChanged.
// What cannot be asked (no bus, no such service) counts as unlocked and active; every
// question is asynchronous, so a slow or missing service holds nothing up.
class SessionLockWatch final : public QObject {
    Q_OBJECT
public:
    explicit SessionLockWatch(QObject* parent = nullptr);

    // Connects to both buses and asks for the current state; call once the window is up.
    void start();

    // The screen locked or its saver on, by any of the sources.
    bool locked() const { return freedesktopSaver_ || gnomeSaver_ || lockedHint_; }
    // The session in front (logind's Active).
    bool sessionActive() const { return sessionActive_; }

signals:
    void changed();

private slots:
    void freedesktopSaverChanged(bool active);
    void gnomeSaverChanged(bool active);
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

private:
    void askSaver(const QString& service, const QString& path, bool SessionLockWatch::*into);
    void sessionFound(const QString& path);
    void takeSessionProperties(const QVariantMap& properties);
    void set(bool SessionLockWatch::*fact, bool value);

    bool freedesktopSaver_ = false;
    bool gnomeSaver_ = false;
    bool lockedHint_ = false;
    bool sessionActive_ = true;
};

}  // namespace tavimor
