#include "app/CommandLine.h"

// shellapi.h builds on windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>
#include <vector>

#include "WideText.h"
#include "app/StandardStreams.h"
#include "settings/HostOptions.h"
#include "window/ReadingOrder.h"

namespace tavimor {

namespace {

std::wstring fileNameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

}  // namespace

CommandLine::Outcome readCommandLine() {
    std::vector<std::string> arguments;
    std::wstring program;
    int count = 0;
    if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count > 0) program = fileNameOf(argv[0]);
        for (int i = 1; i < count; ++i) arguments.push_back(toUtf8(argv[i]));
        LocalFree(argv);
    }
    return CommandLine::parse(toUtf8(program), arguments, CommandLine::windowsSetup());
}

std::string programName() {
    std::string program = "tavimor.exe";
    int count = 0;
    if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count > 0 && argv[0][0] != L'\0') program = toUtf8(fileNameOf(argv[0]));
        LocalFree(argv);
    }
    return program;
}

int finishCommandLine(const CommandLine::Outcome& outcome) {
    const int status = outcome.exitStatus;
    const DWORD stream = outcome.toStandardError() ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    // Standard handles given by the parent (a redirection, a pipe) first, then the console of
    // the program it was started from; a program started from the desktop shows a box.
    if (writeToCaller(stream, outcome.text)) return status;
    MessageBoxW(
        nullptr, toWide(outcome.text).c_str(), L"Tavimor",
        MB_OK | (status == 0 ? MB_ICONINFORMATION : MB_ICONERROR) | ReadingOrder::messageBox());
    return status;
}

}  // namespace tavimor
