/*
 * Installs one process-wide update handler that sees every accessibility event before the platform
 * bridge does. filter drops text events from the display line while its window's timer runs, and
 * drops caret and selection events from the log while it is replacing its text. It also rewrites
 * an insertion at the top of the log into just its first non-empty line. Everything else goes to
 * forward, which calls the handler installed before this one or, if there was none, briefly
 * uninstalls itself so that Qt delivers the event to the bridge.
 */
#include "accessibility/AccessibleEventFilter.h"

#include <QAccessible>
#include <QTimer>

#include "display/DisplayLine.h"
#include "window/Form1Window.h"
#include "window/LogBox.h"

namespace tavimor {

namespace {

// Set once by install and used by every call to forward.
QAccessible::UpdateHandler previousHandler = nullptr;
bool installed = false;

bool isTextChange(QAccessible::Event type) {
    switch (type) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextAttributeChanged:
        case QAccessible::TextColumnChanged:
        case QAccessible::ValueChanged:
        case QAccessible::VisibleDataChanged:
            return true;
        default:
            return false;
    }
}

// The document of a text box ends its lines with paragraph separators.
bool isLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

bool isCaretOrSelection(QAccessible::Event type) {
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged;
}

bool timerRuns(const QWidget* control) {
    const auto* window = qobject_cast<const Form1Window*>(control->window());
    // Only a control inside a Form1Window can be held back; elsewhere this is false.
    return window != nullptr && window->state().running();
}

}  // namespace

void AccessibleEventFilter::install() {
    if (installed) return;
    installed = true;
    previousHandler = QAccessible::installUpdateHandler(&AccessibleEventFilter::filter);
}

void AccessibleEventFilter::forward(QAccessibleEvent* event) {
    if (previousHandler != nullptr) {
        previousHandler(event);
        return;
    }
    // Without a handler of its own, Qt hands the event to the platform's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&AccessibleEventFilter::filter);
}

void AccessibleEventFilter::filter(QAccessibleEvent* event) {
    QObject* source = event->object();
    if (const auto* line = qobject_cast<DisplayLine*>(source)) {
        if (isTextChange(event->type()) && timerRuns(line)) return;
    } else if (auto* log = qobject_cast<LogBox*>(source);
               log != nullptr && log->replacing() && isCaretOrSelection(event->type())) {
        return;  // the log reports where its insertion point ends up
    } else if (log != nullptr && event->type() == QAccessible::TextInserted) {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        const QString text = inserted->textInserted();
        qsizetype begin = 0;
        while (begin < text.size() && isLineBreak(text.at(begin))) ++begin;
        // Rewrites only an insertion at position 0 that has text after its leading breaks. For
        // example, "\n12.3\nrest" gives begin 1 and end 5, and is forwarded as "12.3" at offset 1.
        if (inserted->changePosition() == 0 && begin < text.size()) {
            qsizetype end = begin;
            while (end < text.size() && !isLineBreak(text.at(end))) ++end;
            QAccessibleTextInsertEvent record(log, static_cast<int>(begin),
                                              text.mid(begin, end - begin));
            forward(&record);
            return;
        }
    }
    // Insertions elsewhere in the log, insertions of line breaks only, and events from other
    // sources all pass unchanged.
    forward(event);
}

}  // namespace tavimor
