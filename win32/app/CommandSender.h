#pragma once

#include <string>

#include "settings/RemoteCommand.h"

namespace tavimor {

// Sends a command of the command line (RemoteCommand) to the open window, between processes
// of one desktop, and decides with RemoteCommand's rules what this program does next:
// "tavimor.exe --split" finds the open stopwatch windows by their class on its own desktop (so
// in its own session) and sends the one started last (CommandReceiver::startOf) a WM_COPYDATA
// message naming the command; that window's CommandReceiver presses the button and answers.

// Sends the command to the window started last and says what became of it, within
// Remote::kAnswerTimeoutMs in all. `program` names the program in the report's line.
Remote::Report sendToOpenWindow(RemoteCommand command, const std::string& program);

// Writes the report's line where the caller can read it (a redirection, a pipe, its console)
// or, with none, to the debugger's output; gives the status to end with. No box: a jump list's
// task has nobody to click one away.
int finishRemoteCommand(const Remote::Report& report);

}  // namespace tavimor
