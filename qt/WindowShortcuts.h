#pragma once

#include <QObject>

class Form1Window;

// The keyboard way to the stopwatch's four buttons, from the shared shortcut table: one
// window shortcut per key, acting on the key going down, never on its auto-repeat, for the
// button of that key that is shown (a hidden button does nothing, as with the mouse). It
// also gives each button its tooltip and accessible description from the table.
class WindowShortcuts final : public QObject {
    Q_OBJECT
public:
    explicit WindowShortcuts(Form1Window& window);
};
