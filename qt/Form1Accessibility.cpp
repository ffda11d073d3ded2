/*
 * Registers, once per process, a factory that gives the stopwatch window, its display line, its
 * record notice and its buttons their own accessible interfaces, and installs the accessibility
 * event filter with it. Qt asks the factory by class name. Returning nullptr leaves every other
 * widget to Qt's default interface.
 */
#include "Form1Accessibility.h"

#include <QAccessible>
#include <QPushButton>

#include "AccessibleDisplayLine.h"
#include "AccessibleEventFilter.h"
#include "AccessibleForm1Window.h"
#include "AccessibleFormButton.h"
#include "AccessibleRecordNotice.h"
#include "DisplayLine.h"
#include "Form1Window.h"
#include "MouseDownButton.h"
#include "RecordNotice.h"

namespace tavimor {

namespace {

QAccessibleInterface* form1Views(const QString& className, QObject* object) {
    if (className == QLatin1String(Form1Window::staticMetaObject.className())) {
        return new AccessibleForm1Window(static_cast<Form1Window*>(object));
    }
    if (className == QLatin1String(DisplayLine::staticMetaObject.className())) {
        return new AccessibleDisplayLine(static_cast<DisplayLine*>(object));
    }
    if (className == QLatin1String(RecordNotice::staticMetaObject.className())) {
        return new AccessibleRecordNotice(static_cast<RecordNotice*>(object));
    }
    if (className == QLatin1String(MouseDownButton::staticMetaObject.className())) {
        return new AccessibleFormButton(static_cast<MouseDownButton*>(object));
    }
    // cmdClear is a plain push button; only the window's own gets the stopwatch's view.
    if (className == QLatin1String("QPushButton")) {
        auto* button = static_cast<QPushButton*>(object);
        // Checking the parent keeps push buttons in any other window on Qt's own interface.
        if (qobject_cast<Form1Window*>(button->parentWidget()) != nullptr) {
            return new AccessibleFormButton(button);
        }
    }
    return nullptr;
}

}  // namespace

void installForm1Accessibility() {
    // A function-local static runs the lambda only once, so calling this again does not install
    // the factory or the filter a second time.
    static const bool installed = [] {
        QAccessible::installFactory(&form1Views);
        AccessibleEventFilter::install();
        return true;
    }();
    (void)installed;
}

}  // namespace tavimor
