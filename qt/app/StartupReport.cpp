/*
 * Watches Qt's log while the application starts, so that a failed start ends in one readable
 * problem line. begin() checks that some display is named and installs handleMessage. While
 * starting, the handler holds messages back and notes which platform plugin was missing or failed.
 * end() prints what was held back and stops holding. A fatal message is turned by causeOfFailure
 * into a cause from those notes and the environment, and the process exits.
 */
#include "app/StartupReport.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/StandardStreams.h"
#include "text/Catalogue.h"

namespace tavimor {

namespace {

// Filled by the handler while starting is true, and read when a fatal message arrives.
QtMessageHandler previousHandler = nullptr;
bool starting = false;
QStringList heldBack;           // Qt's messages while the application starts
QString missingPlugin;          // a plugin Qt looked for and did not find
QString failedPlugin;           // a plugin Qt found that could not start
bool xcbCannotConnect = false;  // the X plugin could not reach its display

QString environment(const char* name) { return QString::fromLocal8Bit(std::getenv(name)); }

// The cause of a failed start, from what Qt said before giving up and from the environment.
QString causeOfFailure(const QString& fatal) {
    // Checked in order: a missing plugin, then X, then Wayland, then any other failed plugin, and
    // otherwise the fatal text's first line.
    if (!missingPlugin.isEmpty()) {
        static const QRegularExpression availableList(
            QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
        const QRegularExpressionMatch available = availableList.match(fatal);
        QString line =
            QString::fromStdString(i18n("the Qt platform plugin \"%1\" is not installed"))
                .arg(missingPlugin);
        // For example, a fatal text with "Available platform plugins are: xcb, offscreen." adds "
        // (installed: xcb, offscreen)".
        if (available.hasMatch())
            line += QString::fromStdString(i18n(" (installed: %1)")).arg(available.captured(1));
        if (missingPlugin == QLatin1String("wayland"))
            line += QString::fromStdString(i18n("; install qt6-wayland"));
        return line;
    }
    if (xcbCannotConnect || failedPlugin == QLatin1String("xcb")) {
        const QString display = environment("DISPLAY");
        if (display.isEmpty()) {
            QString line = QString::fromStdString(
                i18n("no X display to open the window on (DISPLAY is not set)"));
            if (!environment("WAYLAND_DISPLAY").isEmpty()) {
                line += QString::fromStdString(i18n("; for Wayland, set QT_QPA_PLATFORM=wayland"));
            }
            return line;
        }
        return QString::fromStdString(
                   i18n("could not connect to display %1 (no X server there, or it refuses the "
                        "connection)"))
            .arg(display);
    }
    if (failedPlugin == QLatin1String("wayland") ||
        failedPlugin.startsWith(QLatin1String("wayland-"))) {
        QString socket = environment("WAYLAND_DISPLAY");
        // With WAYLAND_DISPLAY unset, the default socket name wayland-0 is named.
        if (socket.isEmpty()) socket = QStringLiteral("wayland-0");
        return QString::fromStdString(i18n("could not connect to the Wayland compositor %1"))
            .arg(socket);
    }
    if (!failedPlugin.isEmpty()) {
        return QString::fromStdString(i18n("the Qt platform plugin \"%1\" could not start"))
            .arg(failedPlugin);
    }
    // Only the first line of Qt's fatal text is kept.
    return fatal.section(QLatin1Char('\n'), 0, 0);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // A fatal message ends the process whether or not startup is still under way.
    if (type == QtFatalMsg) {
        reportLine(causeOfFailure(message).toStdString());
        // Not abort(): a failed start is no crash and leaves no core dump.
        std::_Exit(EXIT_FAILURE);
    }
    // Outside startup, messages go on to the handler that was in place before begin().
    if (!starting) {
        if (previousHandler != nullptr) previousHandler(type, context, message);
        return;
    }
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoaded(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    // At most one pattern is noted per message, and a later message of the same kind replaces the
    // plugin name noted earlier.
    if (const auto match = notFound.match(message); match.hasMatch()) {
        missingPlugin = match.captured(1);
    } else if (const auto loaded = notLoaded.match(message); loaded.hasMatch()) {
        failedPlugin = loaded.captured(1);
    } else if (message.startsWith(QLatin1String("could not connect to display"))) {
        xcbCannotConnect = true;
    }
    // Each startup message is kept, formatted by Qt's message pattern, for end() to print.
    heldBack << qFormatLogMessage(type, context, message);
}

bool displayNamed() {
    // A display counts as named when any one of these variables is set and non-empty; whether it
    // works is left to Qt.
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!environment(variable).isEmpty()) return true;
    }
    return false;
}

}  // namespace

bool StartupReport::begin() {
    if (!displayNamed()) {
        reportLine(i18n("no display to open the window on (DISPLAY is not set)"));
        return false;
    }
    starting = true;
    // The old handler is kept so that messages outside startup still reach it.
    previousHandler = qInstallMessageHandler(&handleMessage);
    return true;
}

void StartupReport::end() {
    starting = false;
    // Each held-back line is printed with its own newline once the handler stops holding messages.
    for (const QString& line : std::as_const(heldBack))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    heldBack.clear();
}

}  // namespace tavimor
