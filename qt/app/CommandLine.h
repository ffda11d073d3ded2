#pragma once

#include <string>

#include "settings/CommandLine.h"

namespace tavimor {

// The command line of the Qt program (see settings/CommandLine.h for what it says and decides).
//
// It is read before anything else is set up, without a QCoreApplication, so that --help and
// --version work where no display can be opened. Qt's own options (-platform, -style,
// -session from a session manager's restart, ...) are taken by QApplication later; they are
// passed over here.

// Reads the program's arguments, in the locale's encoding, and decides.
CommandLine::Outcome readCommandLine(int argc, char* argv[]);

// The program's file name as the user called it, for its messages; empty where argv has none.
std::string programName(int argc, char* argv[]);

// Prints the outcome's text (the help or the version on standard output, a mistake on
// standard error) and gives the status to end with.
int finishCommandLine(const CommandLine::Outcome& outcome);

}  // namespace tavimor
