/*
 * Writes UTF-8 text where the caller of a window program can see it. writeToHandle writes wide
 * text with WriteConsoleW to a console, and the raw bytes with WriteFile to anything else.
 * writeToCaller tries the standard handle first and then the parent's console, and reportLine
 * sends a problem line to standard error and to the debugger.
 */
#include "app/StandardStreams.h"

#include <string>

#include "WideText.h"
#include "text/ProblemLine.h"

namespace tavimor {

bool writeToHandle(HANDLE handle, std::string_view utf8) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console handle, which tells a console apart from a file or
    // a pipe.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = toWide(utf8);
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != 0;
    }
    return WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) != 0;
}

bool writeToStandardHandle(DWORD which, std::string_view utf8) {
    return writeToHandle(GetStdHandle(which), utf8);
}

bool writeToCaller(DWORD which, std::string_view utf8) {
    if (writeToStandardHandle(which, utf8)) return true;
    // Attaching fails where the parent has no console, as for a program started from the desktop.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    // The shell has shown its prompt already, as it does not wait for a window program.
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    std::string line;
    line.reserve(utf8.size() + 1);
    // The leading newline starts the text below the prompt the shell has already printed.
    line.append(1, '\n').append(utf8);
    const bool written = writeToHandle(console, line);
    // A failed CreateFileW gives INVALID_HANDLE_VALUE, which writeToHandle rejects, so `written`
    // is false and there is nothing to close.
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    // Detaches again, so the program does not stay attached to the parent's console.
    FreeConsole();
    return written;
}

void reportLine(std::string_view cause) {
    const std::string line = problemLine(cause);
    // The result is not checked: the line goes to the debugger's output either way.
    writeToStandardHandle(STD_ERROR_HANDLE, line);
    OutputDebugStringW(toWide(line).c_str());
}

}  // namespace tavimor
