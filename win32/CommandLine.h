#pragma once

#include <string>
#include <vector>

#include "ui/CommandLineOptions.h"

namespace tavimor {

// The program's command line: --help, --version, --journal-dir DIR and --no-journal.
//
// A mistake (an unknown option, a missing value, a stray argument) ends the program with a
// one-line message and status 2. The texts go to the console the program was started from, or
// to standard output or error where they lead somewhere, else into a message box.
class CommandLine {
public:
    static constexpr int kUsageError = CommandLineOptions::kUsageError;

    // `arguments` holds the program's name first, as CommandLineToArgvW gives it.
    explicit CommandLine(const std::vector<std::wstring>& arguments);
    static std::vector<std::wstring> fromProcess();  // the process's own command line

    // Whether the program ends at once (help, version or a mistake).
    bool endsProgram() const { return exitStatus_ >= 0; }
    // Shows the help, the version or the mistake and gives the status to end with.
    int finish() const;

    bool journalOn() const { return journalOn_; }
    // The folder given with --journal-dir (UTF-8), used as given; empty for the default.
    const std::string& journalFolder() const { return journalFolder_; }

private:
    int exitStatus_ = -1;
    std::wstring output_;
    bool journalOn_ = true;
    std::string journalFolder_;
};

}  // namespace tavimor
