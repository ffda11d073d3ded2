#pragma once

#include <QAccessibleWidget>
#include <QWidgetList>

namespace tavimor {

// How assistive tools see the stopwatch's window: a frame holding its controls. The lines
// drawn on it only decorate, so they are left out of its children.
class AccessibleForm1Window final : public QAccessibleWidget {
public:
    explicit AccessibleForm1Window(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidgetList children() const;
};

}  // namespace tavimor
