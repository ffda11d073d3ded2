/*
 * Registers one factory with Qt's accessibility that picks the stopwatch's own view classes by the
 * class name Qt passes in. The same one-time step installs the event filter that goes with those
 * views.
 */
#include "accessibility/Form1Accessibility.h"

#include <QAccessible>
#include <QPushButton>

#include "accessibility/AccessibleButton.h"
#include "accessibility/AccessibleDisplayLine.h"
#include "accessibility/AccessibleEventFilter.h"
#include "accessibility/AccessibleForm1Window.h"
#include "accessibility/AccessibleRecordAnnouncer.h"
#include "display/DisplayLine.h"
#include "window/Form1Window.h"
#include "window/MouseDownButton.h"
#include "window/RecordAnnouncer.h"

namespace tavimor {

namespace {

// Qt asks this factory for each object it needs a view for; a null return leaves the object to
// Qt's other factories or its default view.
QAccessibleInterface* form1Views(const QString& className, QObject* object) {
    if (className == QLatin1String(Form1Window::staticMetaObject.className())) {
        return new AccessibleForm1Window(static_cast<Form1Window*>(object));
    }
    if (className == QLatin1String(DisplayLine::staticMetaObject.className())) {
        return new AccessibleDisplayLine(static_cast<DisplayLine*>(object));
    }
    if (className == QLatin1String(RecordAnnouncer::staticMetaObject.className())) {
        return new AccessibleRecordAnnouncer(static_cast<RecordAnnouncer*>(object));
    }
    if (className == QLatin1String(MouseDownButton::staticMetaObject.className())) {
        return new AccessibleButton(static_cast<MouseDownButton*>(object));
    }
    // cmdClear is a plain push button; only the window's own gets the stopwatch's view.
    if (className == QLatin1String("QPushButton")) {
        auto* button = static_cast<QPushButton*>(object);
        // Only a button whose direct parent is the stopwatch window passes; a QPushButton anywhere
        // else gets null here.
        if (qobject_cast<Form1Window*>(button->parentWidget()) != nullptr) {
            return new AccessibleButton(button);
        }
    }
    return nullptr;
}

}  // namespace

void installForm1Accessibility() {
    // A function-local static runs its initializer once, even under concurrent calls, so the
    // factory and the filter are installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&form1Views);
        AccessibleEventFilter::install();
        return true;
    }();
    (void)installed;
}

}  // namespace tavimor
