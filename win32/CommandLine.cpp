#include "CommandLine.h"

// shellapi.h builds on windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "WideText.h"

namespace {

constexpr wchar_t kHelp[] =
    L"Usage: %1 [options]\n"
    L"Tavimor, a stopwatch. Every record of the log is also kept in a journal file, one\n"
    L"per session, in %LOCALAPPDATA%\\Tavimor by default.\n"
    L"\n"
    L"Options:\n"
    L"  -h, --help           Show this help and exit.\n"
    L"  -v, --version        Show the version and exit.\n"
    L"  --journal-dir <dir>  Keep the journal in <dir> instead of the default folder.\n"
    L"  --no-journal         Keep no journal on disk.\n";

std::wstring fileNameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// Writes to a console or to a file or pipe; false where the handle leads nowhere.
bool writeTo(HANDLE handle, const std::wstring& text) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written,
                             nullptr) != 0;
    }
    const std::string utf8 = toUtf8(text);
    return WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) != 0;
}

}  // namespace

CommandLine::CommandLine(const std::vector<std::wstring>& arguments) {
    const std::wstring program =
        arguments.empty() ? std::wstring(L"tavimor") : fileNameOf(arguments.front());
    const auto mistake = [&](const std::wstring& text) {
        exitStatus_ = kUsageError;
        output_ = program + L": " + text + L" (see " + program + L" --help)\n";
    };

    bool help = false;
    bool version = false;
    bool noJournal = false;
    bool journalDirGiven = false;
    std::wstring journalDir;
    for (std::size_t i = 1; i < arguments.size() && exitStatus_ < 0; ++i) {
        const std::wstring& argument = arguments[i];
        if (argument == L"-h" || argument == L"--help" || argument == L"-?" || argument == L"/?") {
            help = true;
        } else if (argument == L"-v" || argument == L"--version") {
            version = true;
        } else if (argument == L"--no-journal") {
            noJournal = true;
        } else if (argument == L"--journal-dir") {
            if (i + 1 == arguments.size()) {
                mistake(L"Missing value after '" + argument + L"'");
            } else {
                journalDirGiven = true;
                journalDir = arguments[++i];
            }
        } else if (argument.rfind(L"--journal-dir=", 0) == 0) {
            journalDirGiven = true;
            journalDir = argument.substr(argument.find(L'=') + 1);
        } else if (argument.size() > 1 && argument[0] == L'-') {
            mistake(L"Unknown option '" + argument.substr(argument.find_first_not_of(L'-')) + L"'");
        } else {
            mistake(L"unexpected argument '" + argument + L"'");
        }
    }
    if (exitStatus_ >= 0) return;
    if (help) {
        exitStatus_ = 0;
        output_ = kHelp;
        output_.replace(output_.find(L"%1"), 2, program);
    } else if (version) {
        exitStatus_ = 0;
        output_ = L"Tavimor " + toWide(TAVIMOR_PROJECT_VERSION) + L"\n";
    } else if (journalDirGiven && noJournal) {
        mistake(L"--journal-dir and --no-journal cannot be given together");
    } else if (journalDirGiven && journalDir.empty()) {
        mistake(L"--journal-dir needs a folder");
    } else {
        journalOn_ = !noJournal;
        journalFolder_ = toUtf8(journalDir);
    }
}

std::vector<std::wstring> CommandLine::fromProcess() {
    std::vector<std::wstring> arguments;
    int count = 0;
    if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
        arguments.assign(argv, argv + count);
        LocalFree(argv);
    }
    return arguments;
}

int CommandLine::finish() const {
    const DWORD stream = exitStatus_ == 0 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    // Standard handles given by the parent (a redirection, a pipe) first, then the console of
    // the program it was started from; a program started from the desktop shows a box.
    if (writeTo(GetStdHandle(stream), output_)) return exitStatus_;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = writeTo(console, L"\n" + output_);
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        FreeConsole();
        if (written) return exitStatus_;
    }
    MessageBoxW(nullptr, output_.c_str(), L"Tavimor",
                MB_OK | (exitStatus_ == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
    return exitStatus_;
}
