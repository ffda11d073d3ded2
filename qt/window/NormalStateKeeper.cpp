#include "window/NormalStateKeeper.h"

#include <QEvent>
#include <QWidget>

namespace tavimor {

namespace {
constexpr Qt::WindowStates kLarger = Qt::WindowMaximized | Qt::WindowFullScreen;
}

NormalStateKeeper::NormalStateKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool NormalStateKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        (window_.windowState() & kLarger)) {
        // Not from inside the state change itself: the platform window is still busy with it.
        QMetaObject::invokeMethod(
            this, [this] { window_.setWindowState(window_.windowState() & ~kLarger); },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavimor
