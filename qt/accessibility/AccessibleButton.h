#pragma once

#include <QAccessibleWidget>

class QPushButton;

namespace tavimor {

// How assistive tools see one of the stopwatch's four buttons: a push button named by its
// caption (its description and tooltip come from the shortcut table), whose "Press" action does
// what the mouse does to it: the mouse-down handler for Start, ZwischenZeit and Stopp, a click for
// cmdClear. A hidden button, which the mouse cannot reach, ignores the action too.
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
};

}  // namespace tavimor
