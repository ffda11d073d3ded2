#pragma once

#include <string>

#include "settings/CommandLine.h"

namespace tavimor {

// The command line of the Windows program (see settings/CommandLine.h for what it says and
// decides). "/?" asks for the help too.

// Reads the process's own command line, as CommandLineToArgvW splits it, and decides.
CommandLine::Outcome readCommandLine();

// The program's file name as the user called it, for its messages ("tavimor.exe").
std::string programName();

// Shows the outcome's text and gives the status to end with. The text goes to standard output
// (the help, the version) or standard error (a mistake) where the parent gave them somewhere
// to lead, else to the console the program was started from, else into a message box.
int finishCommandLine(const CommandLine::Outcome& outcome);

}  // namespace tavimor
