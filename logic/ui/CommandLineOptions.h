#pragma once

#include <array>
#include <string_view>

#include "ui/Catalogue.h"

namespace tavimor {

// The program's command-line options and the texts of their help and mistakes, the same for
// every platform's parser: --help, --version, --journal-dir DIR and --no-journal. A mistake
// ends the program with kUsageError. The texts are the catalogue's English keys: shown
// through tr().
struct CommandLineOption {
    std::string_view shortName;  // without its dash; empty for none
    std::string_view longName;   // without its dashes
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view description;
};

namespace CommandLineOptions {

inline constexpr int kUsageError = 2;

inline constexpr CommandLineOption kHelp{"h", "help", "", trNoop("Show this help and exit.")};
inline constexpr CommandLineOption kVersion{"v", "version", "",
                                            trNoop("Show the version and exit.")};
inline constexpr CommandLineOption kJournalDir{
    "", "journal-dir", "dir", trNoop("Keep the journal in <dir> instead of the default folder.")};
inline constexpr CommandLineOption kNoJournal{"", "no-journal", "",
                                              trNoop("Keep no journal on disk.")};
inline constexpr std::array<CommandLineOption, 4> kAll{kHelp, kVersion, kJournalDir, kNoJournal};

// The help's description; %1 is the platform's default journal folder.
inline constexpr std::string_view kDescription = trNoop(
    "Tavimor, a stopwatch. Every record of the log is also kept in a journal file, one\n"
    "per session, in %1.");

inline constexpr std::string_view kBothJournalOptions =
    trNoop("--journal-dir and --no-journal cannot be given together");
inline constexpr std::string_view kJournalDirNeedsFolder = trNoop("--journal-dir needs a folder");

}  // namespace CommandLineOptions

}  // namespace tavimor
