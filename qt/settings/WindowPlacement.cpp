/*
 * Saves and restores the window's frame position through SessionSettings, together with the
 * current screens' geometries. An event filter on the window restarts a single-shot timer on each
 * move while the window is visible, so a drag saves once, after 500 ms of stillness. A close, or
 * the application's aboutToQuit, saves at once. restore() is called before the window is shown,
 * and save() does nothing once the window is hidden.
 */
#include "settings/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "settings/SessionSettings.h"

namespace tavimor {

namespace {
constexpr int kSettleMs = 500;
}

WindowPlacement::WindowPlacement(QWidget& window, SessionSettings& settings, QObject* parent)
    : QObject(parent), window_(window), settings_(settings) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &WindowPlacement::save);
    // An end without closing (SIGTERM at logoff) must not lose a move still settling.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &WindowPlacement::save);
    window_.installEventFilter(this);
}

bool WindowPlacement::available() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::vector<ScreenRect> WindowPlacement::screens() {
    std::vector<ScreenRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        rects.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    return rects;
}

void WindowPlacement::restore() {
    const QSize size = window_.frameSize();
    if (const auto position = settings_.positionFor(screens(), size.width(), size.height())) {
        window_.move(position->x, position->y);
    }
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        // Moves while hidden, such as restore()'s own, start no save.
        if (event->type() == QEvent::Move && window_.isVisible()) settle_.start();
        if (event->type() == QEvent::Close) save();
    }
    // Never consumes the event, so the window still handles its own moves and closes.
    return false;
}

void WindowPlacement::save() {
    // Stopped first so that a save made by a close or by quitting is not repeated by a pending
    // timeout.
    settle_.stop();
    // Once the window is hidden nothing is saved, so the place saved while it was shown stands.
    if (!window_.isVisible()) return;
    const QPoint at = window_.pos();
    settings_.rememberPosition(screens(), {at.x(), at.y()});
}

}  // namespace tavimor
