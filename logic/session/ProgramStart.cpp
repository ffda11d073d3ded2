/*
 * Decides, before any window exists, whether the program ends at once, hands its command to a
 * running window, or goes on to open its own. The start gate is entered only for commands that may
 * open a window. It is let go again once the command went to another process.
 */
#include "session/ProgramStart.h"

#include "settings/StartGate.h"

namespace tavimor::ProgramStart {

Decision beforeWindow(const CommandLine::Outcome& commandLine, const Steps& steps) {
    Decision decision;
    if (commandLine.endsProgram) {
        decision.exitStatus = steps.finishCommandLine(commandLine);
        return decision;
    }
    if (!commandLine.command) return decision;
    if (StartGate::mayOpenWindow(*commandLine.command)) {
        decision.startGate = StartGate::enter(StartGate::path());
    }
    const Remote::Report report = steps.sendToOpenWindow(*commandLine.command);
    if (!report.opensWindow) {
        decision.exitStatus = steps.finishRemoteCommand(report);
        decision.commandSent = true;
        decision.startGate = SessionLock();
    }
    return decision;
}

}  // namespace tavimor::ProgramStart
