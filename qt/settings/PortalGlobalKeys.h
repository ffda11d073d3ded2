#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstddef>
#include <map>
#include <optional>

#include "settings/Settings.h"

namespace tavimor {

// Key combinations that reach the program while any window has the focus, through the desktop
// portal's GlobalShortcuts interface on the session bus, the one way Wayland offers.
//
// bind() opens a portal session (CreateSession) and asks for the combinations (BindShortcuts,
// each as its preferred trigger); the desktop may ask the user and may bind others. Each
// activation is told as keyDown(index); an activation while the shortcut is still active
// (no Deactivated in between) is its auto-repeat. release() closes the session.
class PortalGlobalKeys final : public QObject {
    Q_OBJECT
public:
    explicit PortalGlobalKeys(QObject* parent = nullptr);
    ~PortalGlobalKeys() override;

    // Whether the session bus has a portal with GlobalShortcuts; asked once.
    static bool offered();

    void bind(const GlobalKeyCombinations& combinations);
    void release();

signals:
    void keyDown(std::size_t index, bool autoRepeat);

private slots:
    void sessionCreated(uint response, const QVariantMap& results);
    void activated(const QDBusMessage& signal);
    void deactivated(const QDBusMessage& signal);

private:
    // The object path of a request made with this token, to listen for its answer before
    // making it.
    QString requestPath(const QString& token) const;
    QString nextToken();
    // The key an Activated or Deactivated signal of this session is about.
    std::optional<std::size_t> shortcutOf(const QDBusMessage& signal) const;
    void bindShortcuts();

    GlobalKeyCombinations combinations_{};
    QString session_;
    bool wanted_ = false;
    int tokens_ = 0;
    std::map<std::size_t, bool> active_;
};

}  // namespace tavimor
