#include "window/WindowShortcuts.h"

#include <QKeyEvent>
#include <QPushButton>

#include "design/Form1Shortcuts.h"
#include "text/Catalogue.h"
#include "window/ButtonAction.h"
#include "window/Form1Window.h"

namespace tavimor {

WindowShortcuts::WindowShortcuts(Form1Window& window) : QObject(&window), window_(window) {
    for (const Form1Shortcut& row : kForm1Shortcuts) {
        QPushButton* button = window.button(row.button);
        button->setToolTip(QString::fromStdString(i18n(row.tooltip)));
        button->setAccessibleDescription(QString::fromStdString(i18n(row.description)));
    }
    // Seen before the focused control, whichever it is: the window and every control in it
    // (the controls are all made by now). Only this window's events pass the filter; a filter
    // on the whole application would see every event of every tick too.
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) control->installEventFilter(this);
}

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || target->window() != &window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isShortcutKey(key->key())) return false;
    if (type == QEvent::KeyRelease) {
        lastRelease_.insert(key->key(), key->timestamp());
        return false;
    }
    const auto released = lastRelease_.constFind(key->key());
    // A key event that went through the accessibility bus first (a screen reader listens to
    // the keys) comes back without its time stamp: 0 tells nothing about a repeat.
    const bool repeat =
        key->isAutoRepeat() ||
        (key->timestamp() != 0 && released != lastRelease_.cend() && *released == key->timestamp());
    const KeyVerdict verdict =
        keyVerdict({key->key(), (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier, repeat},
                   [this](Form1Controls::Button b) { return window_.button(b)->isVisible(); });
    if (verdict.outcome == KeyOutcome::Ignore) return false;
    if (verdict.outcome == KeyOutcome::Press) actAsMouseWould(window_.button(verdict.button));
    key->accept();
    return true;
}

}  // namespace tavimor
