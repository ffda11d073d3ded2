#pragma once

#include <QHash>
#include <QObject>

namespace tavimor {

class Form1Window;

// The keyboard way to the stopwatch's four buttons, from the shared shortcut table: a letter
// key pressed anywhere in the window, without modifiers, does what a mouse press does to the
// shown button of that key (or a click, for cmdClear); with no such button shown, the key
// does what it did before. It acts on the key going down and never on its auto-repeat, which
// X servers also send as a release and a press with one time stamp. It also gives each button
// its tooltip and accessible description from the table.
class WindowShortcuts final : public QObject {
    Q_OBJECT
public:
    explicit WindowShortcuts(Form1Window& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1Window& window_;
    QHash<int, quint64> lastRelease_;  // time stamp of each shortcut key's last release
};

}  // namespace tavimor
