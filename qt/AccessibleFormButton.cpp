/*
 * Shows a stopwatch push button to assistive tools. Its name is its caption when no accessible
 * name is set. It reports its pressed state and offers a press action that runs as a mouse would.
 * That action is bound to the key that kForm1Shortcuts lists for the button's objectName.
 */
#include "AccessibleFormButton.h"

#include <QPushButton>

#include "ButtonAction.h"
#include "ui/Form1Shortcuts.h"

namespace tavimor {

AccessibleFormButton::AccessibleFormButton(QPushButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QPushButton* AccessibleFormButton::button() const { return static_cast<QPushButton*>(widget()); }

QString AccessibleFormButton::text(QAccessible::Text t) const {
    // Only the Name falls back to the caption; every other text comes from the base class.
    if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleFormButton::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    return state;
}

QStringList AccessibleFormButton::actionNames() const {
    // The press action is listed first, ahead of the base class's actions.
    return QStringList{pressAction()} << QAccessibleWidget::actionNames();
}

void AccessibleFormButton::doAction(const QString& actionName) {
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    actAsMouseWould(button());
}

QStringList AccessibleFormButton::keyBindingsForAction(const QString& actionName) const {
    if (actionName != pressAction()) return QAccessibleWidget::keyBindingsForAction(actionName);
    const QString name = button()->objectName();
    for (const Form1Shortcut& row : kForm1Shortcuts) {
        // Each row's control is compared with the objectName. The first match gives a one-key
        // binding; a button with no row gets none.
        if (name == QLatin1String(row.control.data(), static_cast<qsizetype>(row.control.size()))) {
            return {QString(QLatin1Char(row.key))};
        }
    }
    return {};
}

}  // namespace tavimor
