/*
 * Turns the program's arguments into an exit status, a text to show and the journal settings, then
 * delivers that text. The constructor walks the arguments once and stops at the first mistake;
 * help outranks version, which outranks the checks on the two journal options. fromProcess splits
 * the process's own command line into the vector the constructor takes. finish writes the text to
 * a standard handle, the parent's console or a message box, and returns the status. The journal
 * settings are filled only when no status was settled.
 */
#include "CommandLine.h"

// shellapi.h builds on windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <algorithm>

#include "WideText.h"

namespace tavimor {

namespace {

// The help, laid out as the Linux program's: usage, description, one line an option.
std::wstring helpText(const std::wstring& program) {
    const std::string name = toUtf8(program);
    std::wstring text =
        toWide(tr("Usage: %1", {name + " " + tr("[options]")}) + "\n" +
               tr(CommandLineOptions::kDescription, {tr("%LOCALAPPDATA%\\Tavimor by default")}) +
               "\n\n" + tr("Options:") + "\n");
    for (const CommandLineOption& row : CommandLineOptions::kAll) {
        std::wstring names = row.shortName.empty() ? L"  " : L"  -" + toWide(row.shortName) + L", ";
        names += L"--" + toWide(row.longName);
        if (!row.valueName.empty()) names += L" <" + toWide(row.valueName) + L">";
        // Pads the names to 23 columns, or two spaces past longer names: "  -h, --help" (12
        // characters) grows to 23, a 30-character name to 32.
        names.resize(std::max<std::size_t>(names.size() + 2, 23), L' ');
        text += names + toWide(tr(row.description)) + L"\n";
    }
    return text;
}

// Whether an argument names an option: "-h" or "--help" ("--journal-dir=DIR" gives its value).
bool names(const CommandLineOption& row, const std::wstring& argument, std::wstring* value) {
    if (!row.shortName.empty() && argument == L"-" + toWide(row.shortName)) return true;
    const std::wstring longName = L"--" + toWide(row.longName);
    if (argument == longName) return true;
    // rfind at position 0 tests for a prefix, and only options with a value name accept
    // "--name=value"; "--journal-dir=" gives an empty value, which the constructor rejects later.
    if (row.valueName.empty() || argument.rfind(longName + L"=", 0) != 0) return false;
    *value = argument.substr(longName.size() + 1);
    return true;
}

std::wstring fileNameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// Writes to a console or to a file or pipe; false where the handle leads nowhere.
bool writeTo(HANDLE handle, const std::wstring& text) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console handle, which takes UTF-16 text directly; files
    // and pipes get the text as UTF-8 bytes.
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
        output_ = toWide(tr("%1: %2 (see %1 --help)", {toUtf8(program), toUtf8(text)})) + L"\n";
    };

    bool help = false;
    bool version = false;
    bool noJournal = false;
    bool journalDirGiven = false;
    std::wstring journalDir;
    // The loop ends as soon as mistake or anything else sets a status of zero or more, so only the
    // first mistake is reported.
    for (std::size_t i = 1; i < arguments.size() && exitStatus_ < 0; ++i) {
        const std::wstring& argument = arguments[i];
        std::wstring value;
        if (names(CommandLineOptions::kHelp, argument, &value) || argument == L"/?") {
            help = true;
        } else if (names(CommandLineOptions::kVersion, argument, &value)) {
            version = true;
        } else if (names(CommandLineOptions::kNoJournal, argument, &value)) {
            noJournal = true;
        } else if (names(CommandLineOptions::kJournalDir, argument, &value)) {
            // Without "=" the next argument is the folder whatever it looks like: "--journal-dir
            // -h" names a folder called "-h".
            const bool inlineValue = argument.find(L'=') != std::wstring::npos;
            if (!inlineValue && i + 1 == arguments.size()) {
                mistake(toWide(tr("Missing value after '%1'", {toUtf8(argument)})));
            } else {
                journalDirGiven = true;
                journalDir = inlineValue ? value : arguments[++i];
            }
        } else if (argument.size() > 1 && argument[0] == L'-') {
            // Leading dashes are dropped from the report: "--colour" is named as 'colour'.
            const std::wstring name = argument.substr(argument.find_first_not_of(L'-'));
            mistake(toWide(tr("Unknown option '%1'", {toUtf8(name)})));
        } else {
            mistake(toWide(tr("unexpected argument '%1'", {toUtf8(argument)})));
        }
    }
    // A mistake anywhere wins over help and version: "--help --bogus" reports the unknown option.
    if (exitStatus_ >= 0) return;
    if (help) {
        exitStatus_ = 0;
        output_ = helpText(program);
    } else if (version) {
        exitStatus_ = 0;
        output_ = L"Tavimor " + toWide(TAVIMOR_PROJECT_VERSION) + L"\n";
    } else if (journalDirGiven && noJournal) {
        // The two journal options conflict only when neither help nor version was asked for.
        mistake(toWide(tr(CommandLineOptions::kBothJournalOptions)));
    } else if (journalDirGiven && journalDir.empty()) {
        mistake(toWide(tr(CommandLineOptions::kJournalDirNeedsFolder)));
    } else {
        journalOn_ = !noJournal;
        journalFolder_ = toUtf8(journalDir);
    }
}

std::vector<std::wstring> CommandLine::fromProcess() {
    std::vector<std::wstring> arguments;
    int count = 0;
    // The array comes as one block freed with LocalFree; if the split fails the vector stays empty
    // and the constructor names the program "tavimor".
    if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
        arguments.assign(argv, argv + count);
        LocalFree(argv);
    }
    return arguments;
}

int CommandLine::finish() const {
    // Success text goes to standard output, errors and usage mistakes to standard error.
    const DWORD stream = exitStatus_ == 0 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    // Standard handles given by the parent (a redirection, a pipe) first, then the console of
    // the program it was started from; a program started from the desktop shows a box.
    if (writeTo(GetStdHandle(stream), output_)) return exitStatus_;
    // AttachConsole fails when the parent has no console, as for a program started from the
    // desktop, which then falls through to the box.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = writeTo(console, L"\n" + output_);
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        // Detaches again, so the program keeps no console of its own after writing.
        FreeConsole();
        if (written) return exitStatus_;
    }
    MessageBoxW(nullptr, output_.c_str(), L"Tavimor",
                MB_OK | (exitStatus_ == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
    return exitStatus_;
}

}  // namespace tavimor
