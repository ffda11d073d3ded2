#pragma once

#include <QObject>
#include <QTimer>
#include <vector>

#include "settings/Settings.h"

class QWidget;

namespace tavimor {

class SessionSettings;

// Opens the window where it was left on this arrangement of screens, and remembers where it
// is left: half a second after it was last moved (a drag moves it many times), when it is
// closed, and when the program ends otherwise (SIGTERM). Positions are the top-left corner of the
// frame in desktop coordinates, as QWidget::move() takes them. Wayland does not let a client place
// its window: available() is false there.
class WindowPlacement final : public QObject {
    Q_OBJECT
public:
    WindowPlacement(QWidget& window, SessionSettings& settings, QObject* parent);

    static bool available();
    // Before the window is shown: moves it where it was left, if that is on a screen now.
    void restore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::vector<ScreenRect> screens();
    void save();

    QWidget& window_;
    SessionSettings& settings_;
    QTimer settle_;
};

}  // namespace tavimor
