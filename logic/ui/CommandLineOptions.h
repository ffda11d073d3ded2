#pragma once

#include <array>
#include <string_view>

namespace tavimor {

// The program's command-line options and the texts of their help and mistakes, the same for
// every platform's parser: --help, --version, --journal-dir DIR and --no-journal. A mistake
// ends the program with kUsageError.
struct CommandLineOption {
    std::string_view shortName;  // without its dash; empty for none
    std::string_view longName;   // without its dashes
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view description;
};

namespace CommandLineOptions {

inline constexpr int kUsageError = 2;

inline constexpr CommandLineOption kHelp{"h", "help", "", "Show this help and exit."};
inline constexpr CommandLineOption kVersion{"v", "version", "", "Show the version and exit."};
inline constexpr CommandLineOption kJournalDir{
    "", "journal-dir", "dir", "Keep the journal in <dir> instead of the default folder."};
inline constexpr CommandLineOption kNoJournal{"", "no-journal", "", "Keep no journal on disk."};
inline constexpr std::array<CommandLineOption, 4> kAll{kHelp, kVersion, kJournalDir, kNoJournal};

// The help's description, followed by the platform's default journal folder and ".".
inline constexpr std::string_view kDescription =
    "Tavimor, a stopwatch. Every record of the log is also kept in a journal file, one\n"
    "per session, in ";

inline constexpr std::string_view kBothJournalOptions =
    "--journal-dir and --no-journal cannot be given together";
inline constexpr std::string_view kJournalDirNeedsFolder = "--journal-dir needs a folder";

}  // namespace CommandLineOptions

}  // namespace tavimor
