#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "Clock.h"
#include "CommandLine.h"
#include "Form1Window.h"
#include "LocaleConventions.h"
#include "SessionJournal.h"
#include "SystemWallClock.h"
#include "tavimor.xpm"

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt ends a program that cannot reach its display with abort(), leaving a core dump behind.
// Say what went wrong and leave with an error status instead.
void reportFatalAndExit(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (qtHandler != nullptr) qtHandler(type, context, message);
        return;
    }
    // Qt's own text for a display it cannot reach advises reinstalling, which does not help.
    const char* display = std::getenv("DISPLAY");
    if (message.contains(QLatin1String("platform plugin")) && display != nullptr && *display) {
        std::fprintf(stderr, "tavimor: cannot open the display %s\n", display);
    } else {
        std::fprintf(stderr, "tavimor: %s\n", qPrintable(message));
    }
    std::_Exit(EXIT_FAILURE);
}

bool displayNamed() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    const CommandLine commandLine(CommandLine::fromArgv(argc, argv));
    if (commandLine.endsProgram()) return commandLine.finish();

    if (!displayNamed()) {
        std::fprintf(stderr, "tavimor: no display to open the window on (DISPLAY is not set)\n");
        return EXIT_FAILURE;
    }

    qtHandler = qInstallMessageHandler(reportFatalAndExit);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimor"));
    QApplication::setApplicationVersion(QStringLiteral(TAVIMOR_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral(TAVIMOR_APP_ID));
    QApplication::setWindowIcon(QIcon(QPixmap(tavimor_xpm)));

    const SystemWallClock wallClock;
    const Clock clock(wallClock, LocaleConventions::fromEnvironment());
    Form1Window window(clock);
    const SessionJournal journal(window, commandLine.journalOn(), commandLine.journalFolder());
    window.load();
    return QApplication::exec();
}
