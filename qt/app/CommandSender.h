#pragma once

#include <string>

#include "settings/RemoteCommand.h"

namespace tavimor {

// Sends a command of the command line to the open window over the session bus (see
// CommandReceiver) and decides, with RemoteCommand's rules, what this program does next: says
// what became of it and ends, or (--start with no window open) goes on to open the window.
//
// Runs before the program's QApplication, with a QCoreApplication of its own that is gone
// when it returns, so that it needs no display. The whole exchange keeps within
// Remote::kAnswerTimeoutMs; a window that does not answer by then is reported, not waited for.
Remote::Report sendToOpenWindow(RemoteCommand command, const std::string& program, char* argv0);

// Prints the report's line, if any, and gives the status to end with.
int finishRemoteCommand(const Remote::Report& report);

}  // namespace tavimor
