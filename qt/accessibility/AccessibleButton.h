#pragma once

#include <QAccessibleWidget>

class QPushButton;

namespace tavimor {
struct Form1Shortcut;
}

namespace tavimor {

// How assistive tools see one of the stopwatch's four buttons: a push button named by its
// caption (its description and tooltip come from the shortcut table), whose "Press" action does
// what the mouse does to it: the mouse-down handler for Start, ZwischenZeit and Stopp, a click for
// cmdClear. The window decides whether the press acts (Form1Window::press), as for the mouse:
// a hidden button ignores it.
class AccessibleButton final : public QAccessibleWidget {
public:
    explicit AccessibleButton(QPushButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPushButton* button() const;
    // The button's row of the shortcut table, by its name; none for another button.
    const Form1Shortcut* shortcut() const;
};

}  // namespace tavimor
