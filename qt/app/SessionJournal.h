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
// When the journal stops keeping the records, and when it keeps them again, this says so
// (see JournalProblem) with one line on standard error and in the window's notice, which
// takes no focus: the keys go on acting on the stopwatch. When the application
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
    void tellKeptAgain();

    Form1Window& window_;
    std::unique_ptr<Journal> journal_;
};

}  // namespace tavimor
