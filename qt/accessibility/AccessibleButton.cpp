/*
 * Gives a stopwatch button its accessible form. Its name falls back to the caption, its pressed
 * state follows isDown, and a Press action comes before the inherited actions. Pressing goes
 * through actAsMouseWould, and the key binding for Press is found by matching the button's object
 * name against each row's control name in the shortcut table.
 */
#include "accessibility/AccessibleButton.h"

#include <QPushButton>

#include "design/Form1Shortcuts.h"
#include "window/ButtonAction.h"

namespace tavimor {

AccessibleButton::AccessibleButton(QPushButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QPushButton* AccessibleButton::button() const { return static_cast<QPushButton*>(widget()); }

QString AccessibleButton::text(QAccessible::Text t) const {
    // An explicit accessible name wins; the caption is used only when that name is empty.
    if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleButton::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    return state;
}

QStringList AccessibleButton::actionNames() const {
    return QStringList{pressAction()} << QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName) {
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    actAsMouseWould(button());
}

QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const {
    if (actionName != pressAction()) return QAccessibleWidget::keyBindingsForAction(actionName);
    const QString name = button()->objectName();
    for (const Form1Shortcut& row : kForm1Shortcuts) {
        // The first matching row gives the key; a button with no matching row gets no binding.
        if (name == QLatin1String(row.control.data(), static_cast<qsizetype>(row.control.size()))) {
            return {QString(QLatin1Char(row.key))};
        }
    }
    return {};
}

}  // namespace tavimor
