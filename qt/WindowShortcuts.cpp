/*
 * Wires the shared shortcut table to the window. It copies each row's tooltip and description onto
 * that row's button, then creates one window-wide, non-repeating shortcut for each distinct key.
 * Pressing a key acts, as a mouse press would, on the first visible button bound to that key.
 */
#include "WindowShortcuts.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <string_view>

#include "ButtonAction.h"
#include "Form1Shortcuts.h"
#include "Form1Window.h"

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WindowShortcuts::WindowShortcuts(Form1Window& window) : QObject(&window) {
    QList<char> keys;
    for (const Form1Shortcut& row : kForm1Shortcuts) {
        QPushButton* button = window.button(row.button);
        button->setToolTip(fromUtf8(row.tooltip));
        button->setAccessibleDescription(fromUtf8(row.description));
        // Several rows can share a key, so each key is collected once, in table order.
        if (!keys.contains(row.key)) keys << row.key;
    }
    for (const char key : keys) {
        auto* shortcut = new QShortcut(QKeySequence(QString(QLatin1Char(key))), &window);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [&window, key] {
            // Of the buttons on one key, at most one is shown at a time.
            for (const Form1Shortcut& row : kForm1Shortcuts) {
                QPushButton* button = window.button(row.button);
                // Hidden buttons are skipped, so a key does nothing the mouse could not do.
                if (row.key == key && button->isVisible()) {
                    actAsMouseWould(button);
                    return;
                }
            }
        });
    }
}
