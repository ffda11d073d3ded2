#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/RemoteCommand.h"

namespace tavimor {

// The program's command line, read the same way by every window: --help (-h), --version
// (-v), --journal-dir DIR, --no-journal, the settings' options --on-top, --no-on-top,
// --global-keys (for this session) and --reset-settings, and the commands to the open
// window, one option for each row of Remote::kCommands (--start, --split, --stop, --clear and
// --continue; RemoteCommand). It decides what the program does and writes every text it
// prints; the window only hands in the arguments and prints or shows the text.
//
// Arguments are UTF-8. An option is spelled with one dash or two ("-help", "--h"); a value
// follows as the next argument or after "=" ("--journal-dir=DIR"); "--" ends the options and
// a lone "-" is an argument. The toolkit's own options (Qt's -platform, -style, -session ...)
// are handed in and passed over, with their values. The help, or else the version, wins over
// a stray argument; a mistake (an unknown option, a missing or unexpected value, a stray
// argument, the two journal options or the two on-top options together, two different
// commands) ends the program with a one-line message on standard error and status
// kUsageError. The help is laid out as Qt's QCommandLineParser lays out its own (HelpLayout);
// what each toolkit adds is in HostOptions, the commands' options in Remote::kCommands.
namespace CommandLine {

inline constexpr int kUsageError = 2;

// An option of the toolkit's own, accepted and passed over.
struct HostOption {
    std::string name;  // without dashes
    bool takesValue = false;
};

// What the platform adds to the command line.
struct Setup {
    std::vector<HostOption> hostOptions;
    std::vector<std::string> helpSpellings;  // more arguments, taken whole, that ask for help
};

// What the program does.
struct Outcome {
    bool endsProgram = false;    // the help, the version or a mistake: print and end
    int exitStatus = 0;          // when it ends: 0, or kUsageError after a mistake
    std::string text;            // what it prints, UTF-8, line ends "\n"
    bool journalOn = true;       // when it runs
    std::string journalFolder;   // when it runs: given with --journal-dir; empty: default
    std::optional<bool> onTop;   // --on-top or --no-on-top: for this session, over the setting
    bool globalKeys = false;     // --global-keys: on for this session, whatever the setting
    bool resetSettings = false;  // --reset-settings: forget them before reading
    // --start, --split, --stop, --clear or --continue: sent to the open window (see
    // RemoteCommand); the other options count only where --start or --continue opens a window.
    std::optional<RemoteCommand> command;
    bool toStandardError() const { return exitStatus != 0; }
};

// `program` is the program's file name as the user called it (empty: "tavimor");
// `arguments` follow it, as argv has them.
Outcome parse(std::string_view program, const std::vector<std::string>& arguments,
              const Setup& setup = {});

}  // namespace CommandLine

}  // namespace tavimor
