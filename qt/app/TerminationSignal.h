#pragma once

#include <QObject>

class QSocketNotifier;

namespace tavimor {

// Turns SIGTERM (sent at logoff or shutdown, or by `kill`) into an orderly end of the
// program: the signal's handler only writes a byte into a socket pair, and the notifier of
// the other end, on the main thread, leaves the event loop with status 0, so that
// QCoreApplication::aboutToQuit is emitted and the journal is finished as on closing.
// One at a time; the handler is taken back off when it is destroyed.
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
