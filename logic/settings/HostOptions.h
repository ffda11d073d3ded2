#pragma once

#include "settings/CommandLine.h"

namespace tavimor {

// What each window's toolkit adds to the command line (CommandLine::Setup), written once for
// the program and for the tests and fuzz targets that read a command line as it would.
namespace CommandLine {

// The options QGuiApplication and QApplication take for themselves (-platform, -style,
// -session from a session manager's restart, ...), with a value or without: the Qt program
// passes them over, and QApplication takes them later.
Setup qtSetup();

// The Windows program's: "/?" asks for the help too.
Setup windowsSetup();

}  // namespace CommandLine

}  // namespace tavimor
