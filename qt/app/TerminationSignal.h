#pragma once

#include <QObject>

class QSocketNotifier;

namespace tavimor {

// Turns the signals that end a program from outside into an orderly end: SIGTERM (sent at
// logoff or shutdown, or by `kill`), SIGINT (Ctrl+C in the terminal it was started from) and
// SIGHUP (that terminal closed). The signal's handler only writes a byte into a socket pair,
// and the notifier of the other end, on the main thread, leaves the event loop with status 0,
// so that QCoreApplication::aboutToQuit is emitted and the journal is finished as on closing.
// A signal ignored when the program started (nohup, a background job of a shell without job
// control) stays ignored. One at a time; the handlers are taken back off when it is destroyed.
class TerminationSignal final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

private:
    void received();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tavimor
