#pragma once

#include <QDBusVirtualObject>
#include <QString>
#include <functional>

class QDBusMessage;

namespace tavimor {

class Form1Window;

// The receiver of the commands of other processes ("tavimor --split", the desktop file's
// actions; sent by CommandSender) and of automation: the open window on the user's session bus.
//
// Every window asks for the one well-known name org.tavimor.Tavimor, replacing its owner
// and letting itself be replaced: the bus then keeps the windows in a queue with the newest as
// the owner, and when the owner ends, the window started before it owns the name again. So
// the name always reaches the window started last, ListQueuedOwners counts the windows, and
// no registry of our own can go stale. Only the session bus is used, never the system bus.
//
// Object /org/tavimor/Tavimor, interface org.tavimor.Tavimor:
//   methods (no arguments), one for each row of Remote::kCommands, named by it:
//     Start, Split, Stop, Clear: a press of the button, by the rule of the window's keys
//     (RemoteCommand); a button that is not shown gives the error
//     org.tavimor.Tavimor.Error.NotShown and does nothing.
//     Continue: continues the run the window offers (SessionContinuation); where it offers
//     none, the error org.tavimor.Tavimor.Error.NotShown.
//     A call with arguments is not one of these methods: the bus answers that it is unknown,
//     and nothing happens.
//   signal Recorded(s line): each new record line of the log, as the log shows it.
//   properties Running (b) and Elapsed (d, seconds: of the run going on, else of the last run
//     as its STOPP line gives them, 0 before the first). PropertiesChanged tells Running.
// One handler takes every method of the table: the object answers the calls, the property
// requests and its part of the introspection itself (a virtual object), as Qt answers them
// for an exported object, with Qt's own error names and texts.
class CommandReceiver final : public QDBusVirtualObject {
    Q_OBJECT
public:
    static constexpr const char* kName = "org.tavimor.Tavimor";
    static constexpr const char* kPath = "/org/tavimor/Tavimor";
    static constexpr const char* kInterface = "org.tavimor.Tavimor";
    static constexpr const char* kNotShownError = "org.tavimor.Tavimor.Error.NotShown";

    explicit CommandReceiver(Form1Window& window);

    // Puts the object on the session bus and asks for the name, without waiting for the
    // answer; `reachable` is told once the bus has answered (or where there is no bus). Without
    // a session bus the window goes on, unreachable.
    void publish(std::function<void()> reachable = {});

    bool running() const;
    double elapsed() const;

    // The interface org.tavimor.Tavimor in introspection XML (Qt adds the standard ones), and
    // every call to the object: the commands, the properties; Introspect is left to Qt.
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusMessage command(const QDBusMessage& call);
    QDBusMessage properties(const QDBusMessage& call) const;
    void recorded(const QString& line);

    Form1Window& window_;
    bool published_ = false;
    bool wasRunning_ = false;  // as last signalled
};

}  // namespace tavimor
