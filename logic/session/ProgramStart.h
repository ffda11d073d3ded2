#pragma once

#include <functional>
#include <optional>

#include "journal/SessionLock.h"
#include "settings/CommandLine.h"
#include "settings/RemoteCommand.h"

namespace tavimor {

// The program's start before it has a window, the same in both: the help, the version or a
// mistake end it at once; a command (--start, --split, ...) goes to the window already open,
// and only --start or --continue with none open goes on to open one here. Two such commands at
// one moment do not open two windows: the start gate (StartGate) is held from the look for an
// open window until the window opened here can be reached, which the caller ends by letting
// `startGate` go. What follows, once the window exists, is WindowSession::open().
namespace ProgramStart {

// What the platform does at each step.
struct Steps {
    // Prints the command line's text (help, version, mistake); the status to end with.
    std::function<int(const CommandLine::Outcome&)> finishCommandLine;
    // Hands the command to the window open, if any.
    std::function<Remote::Report(RemoteCommand)> sendToOpenWindow;
    // Prints what became of it; the status to end with.
    std::function<int(const Remote::Report&)> finishRemoteCommand;
};

struct Decision {
    std::optional<int> exitStatus;  // end with this, the window never opened
    bool commandSent = false;       // ... after a command went to another process
    SessionLock startGate;          // held while a window opens here for a command
};

Decision beforeWindow(const CommandLine::Outcome& commandLine, const Steps& steps);

}  // namespace ProgramStart

}  // namespace tavimor
