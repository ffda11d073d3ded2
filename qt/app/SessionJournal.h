#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

namespace tavimor {

class Form1Window;
class Journal;

// The journal of the window's session. It starts the journal in the folder given (empty for
// the user's default folder), or none when `on` is false, and hands it to the window.
// A journal that cannot be kept is reported once (see JournalProblem), with one line on
// standard error and one message box that does not block the stopwatch. When the application
// is about to quit, the window's session is ended (Form1Window::endSession); when the session
// manager asks for the data, the journal is put on the disk.
class SessionJournal final : public QObject {
    Q_OBJECT
public:
    SessionJournal(Form1Window& window, bool on, const QString& folder);
    ~SessionJournal() override;

    Journal* journal() const { return journal_.get(); }

private:
    void tellProblem(const std::string& cause);

    Form1Window& window_;
    std::unique_ptr<Journal> journal_;
};

}  // namespace tavimor
