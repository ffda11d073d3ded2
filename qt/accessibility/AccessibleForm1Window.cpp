/*
 * Presents the window to assistive tools with a filtered child list: direct child widgets that are
 * neither separate windows nor LineShape widgets. childCount, child and indexOfChild each rebuild
 * that list on every call, so their indexes agree.
 */
#include "accessibility/AccessibleForm1Window.h"

#include "window/LineShape.h"

namespace tavimor {

AccessibleForm1Window::AccessibleForm1Window(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QWidgetList AccessibleForm1Window::children() const {
    QWidgetList shown;
    for (QObject* object : widget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && qobject_cast<LineShape*>(child) == nullptr) {
            shown << child;
        }
    }
    return shown;
}

int AccessibleForm1Window::childCount() const { return static_cast<int>(children().size()); }

QAccessibleInterface* AccessibleForm1Window::child(int index) const {
    const QWidgetList list = children();
    if (index < 0 || index >= list.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(list.at(index));
}

int AccessibleForm1Window::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) return -1;
    // A child outside the list, or one with no widget behind it, gives -1.
    return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
}

}  // namespace tavimor
