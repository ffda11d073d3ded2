#pragma once

#include <windows.h>

#include <string_view>

namespace tavimor {

// Writes UTF-8 text to a standard handle (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE): to the
// console as wide characters, to a file or pipe as UTF-8. False where the handle leads
// nowhere, as for a program started from the desktop, or the write failed.
bool writeToStandardHandle(DWORD which, std::string_view utf8);

// The same to a console handle or any other handle.
bool writeToHandle(HANDLE handle, std::string_view utf8);

// Writes to the standard handle the parent gave (a redirection, a pipe), else to the console of
// the program it was started from, on a line of its own. False where neither leads anywhere, as
// for a program started from the desktop.
bool writeToCaller(DWORD which, std::string_view utf8);

// A problem line (problemLine: "tavimor: " and `cause`, UTF-8) that needs no box, a setting
// that could not be read or saved or a global key held by another program: to standard error
// where it leads somewhere and to the debugger's output (OutputDebugString), where a program
// started from the desktop can still be heard, by DebugView for one.
void reportLine(std::string_view cause);

}  // namespace tavimor
