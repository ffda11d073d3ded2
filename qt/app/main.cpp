#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "accessibility/Form1Accessibility.h"
#include "app/CommandLine.h"
#include "app/CommandReceiver.h"
#include "app/CommandSender.h"
#include "app/QtTranslations.h"
#include "app/StandardStreams.h"
#include "app/StartupReport.h"
#include "app/TerminationSignal.h"
#include "core/Clock.h"
#include "format/LocaleConventions.h"
#include "session/ProgramStart.h"
#include "settings/WindowSettings.h"
#include "tavimor.xpm"
#include "text/Catalogue.h"
#include "text/UserLanguages.h"
#include "time/SystemMonotonicClock.h"
#include "time/SystemWallClock.h"
#include "window/Form1Window.h"
#include "window/SessionLockWatch.h"

using namespace tavimor;

int main(int argc, char* argv[]) {
    const std::string language = chooseLanguage(UserLanguages::preferred());
    const CommandLine::Outcome commandLine = readCommandLine(argc, argv);
    const std::string program = programName(argc, argv);
    ProgramStart::Decision start = ProgramStart::beforeWindow(
        commandLine, {.finishCommandLine = &finishCommandLine,
                      .sendToOpenWindow =
                          [&](RemoteCommand command) {
                              return sendToOpenWindow(
                                  command, program.empty() ? "tavimor" : program, argv[0]);
                          },
                      .finishRemoteCommand = &finishRemoteCommand});
    // After a command to another process the program ends at once, with nothing left to tidy:
    // the static objects' teardown would stop QtDBus's connection thread after the metatypes
    // it still uses are gone, which Qt tells on standard error now and then.
    if (start.commandSent) std::_Exit(*start.exitStatus);
    if (start.exitStatus) return *start.exitStatus;
    SessionLock& startGate = start.startGate;

    if (!StartupReport::begin()) return EXIT_FAILURE;
    // A running window's repaints are small: the glyphs of the display line that changed.
    // Through the X server's shared memory each one costs a round trip (Qt waits until the
    // server has read the segment before it paints into it again); through the connection,
    // one write. Not passed on to the programs the window starts.
    const bool transportChosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (!transportChosen) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    if (!transportChosen) qunsetenv("QT_XCB_NO_MITSHM");
    StartupReport::end();
    const TerminationSignal termination;  // SIGTERM, SIGINT, SIGHUP end it as closing does
    QtTranslations::install(language);
    QApplication::setApplicationName(QStringLiteral("Tavimor"));
    QApplication::setApplicationVersion(QStringLiteral(TAVIMOR_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral(TAVIMOR_APP_ID));
    QApplication::setWindowIcon(QIcon(QPixmap(tavimor_xpm)));

    const SystemWallClock wallClock;
    const SystemMonotonicClock monotonicClock;
    Clock clock(wallClock, monotonicClock, LocaleConventions::fromEnvironment());
    installForm1Accessibility();  // before any of the window's views is asked for
    Form1Window window(clock);
    WindowSession& session = window.session();
    session.setReportLine(&reportLine);
    // Whatever ends the event loop in order (the last window closed, SIGTERM, the session
    // manager's quit) finishes the journal, with the line of a run still on.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window,
                     [&session] { session.endSession(); });
#ifndef QT_NO_SESSIONMANAGER
    // The session manager asks before the session ends, which may yet be called off.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&session](QSessionManager&) { session.flushJournal(); });
#endif
    const WindowSettings settings(window, commandLine,
                                  [](const std::string& line) { reportLine(line); });
    session.open(commandLine);
    // On the session bus once the window is up, so that the first paint does not wait for it.
    auto* bus = new CommandReceiver(window);
    QTimer::singleShot(
        0, bus, [bus, &startGate] { bus->publish([&startGate] { startGate = SessionLock(); }); });
    // The screen's lock and the session, which stop the ticks as a hidden window does.
    auto* lockWatch = new SessionLockWatch(&window);
    QObject::connect(lockWatch, &SessionLockWatch::changed, &window, [&window, lockWatch] {
        window.setSessionState(lockWatch->locked(), lockWatch->sessionActive());
    });
    QTimer::singleShot(0, lockWatch, &SessionLockWatch::start);
    return QApplication::exec();
}
