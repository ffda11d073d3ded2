/*
 * Checks CommandLine::parse on argument lines under the Qt and the Windows setups: whether the
 * program runs or ends, with which exit status and text, whether that text goes to standard error,
 * and the journal, settings and remote-command choices it leaves for the session. words() turns
 * each case's one string into the argument vector, so a case fits on a line. Three parameterized
 * suites cover running and mistakes, the settings options and the commands; plain tests pin the
 * help's exact layout, the program name in messages, and how white space in error texts collapses.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "journal/JournalFileSystem.h"
#include "settings/CommandLine.h"
#include "settings/HostOptions.h"

using namespace tavimor;

namespace {

// The two platforms' argument sets are the programs' own (HostOptions): the Qt program passes
// over Qt's options, the Windows program also takes "/?" for the help.
enum class Platform { Linux, Windows };

// The arguments split at blanks; '' is an empty argument, and \n inside a word a line break.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    // The stream splits at any white space, so no argument built here can hold a blank; a line
    // break comes only from the two-character escape below.
    for (std::string word; in >> word;) {
        std::string argument;
        for (std::size_t at = 0; at < word.size(); ++at) {
            // compare takes at most two characters from at, so at the word's last character it
            // compares a one-character tail and cannot read past the end.
            const bool lineBreak = word.compare(at, 2, "\\n") == 0;
            argument.push_back(lineBreak ? '\n' : word[at]);
            // Skips the 'n' of the escape: the word one\ntwo (backslash, n) yields "one", a line
            // break, "two".
            if (lineBreak) ++at;
        }
        // The stream never yields an empty word, so the two quote marks stand for the empty
        // argument.
        result.push_back(argument == "''" ? std::string() : argument);
    }
    return result;
}

// A marker only: help is checked by its first line, not its full text.
constexpr const char* kHelp = "<help>";
// Literal concatenation needs TAVIMOR_PROJECT_VERSION to expand to a string literal; the version
// text is compared in full.
constexpr const char* kVersion = "Tavimor " TAVIMOR_PROJECT_VERSION "\n";
// A running outcome prints nothing, so its expected text is empty.
constexpr const char* kRun = "";

struct LineCase {
    const char* name;
    Platform platform;
    const char* arguments;  // split at blanks: see words()
    int status;             // when it ends; -1: the program runs
    const char* text;       // what it prints: kHelp, kVersion, or the mistake after "tavimor: "
    // Defaults spare most rows these fields; they are compared only when the program runs.
    bool journalOn = true;
    const char* journalFolder = "";
};

// googletest calls this to print a case, so failures name the row, not its raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class CommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, DecidesAndSays) {
    const LineCase& c = GetParam();
    const CommandLine::Outcome outcome = CommandLine::parse(
        "tavimor", words(c.arguments),
        c.platform == Platform::Linux ? CommandLine::qtSetup() : CommandLine::windowsSetup());
    // A negative status means the program goes on: no text at all, and only then are the journal
    // choices compared.
    if (c.status < 0) {
        EXPECT_FALSE(outcome.endsProgram);
        EXPECT_EQ(outcome.text, "");
        EXPECT_EQ(outcome.journalOn, c.journalOn);
        EXPECT_EQ(outcome.journalFolder, c.journalFolder);
        return;
    }
    EXPECT_TRUE(outcome.endsProgram);
    EXPECT_EQ(outcome.exitStatus, c.status);
    // Exit status 0 (help, version) prints to standard output; any other status goes to standard
    // error.
    EXPECT_EQ(outcome.toStandardError(), c.status != 0);
    // rfind from position 0 can only match at the start, so this is a prefix test of the usage
    // line.
    if (std::string(c.text) == kHelp) {
        EXPECT_EQ(outcome.text.rfind("Usage: tavimor [options]\n", 0), 0u) << outcome.text;
    } else if (c.status == 0) {
        EXPECT_EQ(outcome.text, c.text);
    } else {
        // Each mistake is wrapped as "<program>: <mistake> (see <program> --help)" with a newline.
        EXPECT_EQ(outcome.text, "tavimor: " + std::string(c.text) + " (see tavimor --help)\n");
    }
}

using P = Platform;
// The rows fix an order of precedence: help wins over version, a stray argument and journal
// mistakes; an unknown option wins over help; a missing value wins over an unknown option. The
// last argument names each test after its row, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        // Running, with or without a journal.
        LineCase{"Nothing", P::Linux, "", -1, kRun},
        LineCase{"NoJournal", P::Windows, "--no-journal", -1, kRun, false},
        LineCase{"JournalDirNextArgument", P::Linux, "--journal-dir /tmp/j", -1, kRun, true,
                 "/tmp/j"},
        LineCase{"JournalDirAfterEquals", P::Windows, "--journal-dir=C:\\j=1", -1, kRun, true,
                 "C:\\j=1"},
        LineCase{"JournalDirLastOneCounts", P::Linux, "-journal-dir a --journal-dir=b", -1, kRun,
                 true, "b"},
        LineCase{"ValueMayLookLikeAnOption", P::Linux, "--journal-dir --help", -1, kRun, true,
                 "--help"},
        LineCase{"QtOptionsPassedOver", P::Linux, "-reverse -platform offscreen --style=x", -1,
                 kRun},
        // The help and the version, spelled every way.
        LineCase{"Help", P::Linux, "--help", 0, kHelp},
        LineCase{"HelpShort", P::Windows, "-h", 0, kHelp},
        LineCase{"HelpOneDash", P::Windows, "-help", 0, kHelp},
        LineCase{"HelpWindowsWay", P::Windows, "/?", 0, kHelp},
        LineCase{"SlashQuestionIsAnArgumentOnLinux", P::Linux, "/?", 2, "unexpected argument '/?'"},
        LineCase{"Version", P::Linux, "--version", 0, kVersion},
        LineCase{"VersionShortTwoDashes", P::Windows, "--v", 0, kVersion},
        LineCase{"HelpWinsOverVersion", P::Linux, "--version --help", 0, kHelp},
        LineCase{"HelpWinsOverAStrayArgument", P::Windows, "stray --help", 0, kHelp},
        LineCase{"HelpWinsOverJournalMistakes", P::Linux, "--no-journal --journal-dir= --help", 0,
                 kHelp},
        LineCase{"VersionAfterQtOptions", P::Linux, "-session 1a2b --version", 0, kVersion},
        // Mistakes.
        LineCase{"UnknownOption", P::Linux, "--bogus", 2, "Unknown option 'bogus'"},
        LineCase{"UnknownOptions", P::Windows, "--bogus -x --y=1", 2,
                 "Unknown options: bogus, x, y"},
        LineCase{"QtOptionsUnknownOnWindows", P::Windows, "-platform offscreen", 2,
                 "Unknown option 'platform'"},
        LineCase{"CompactedShortOptions", P::Linux, "-hv", 2, "Unknown option 'hv'"},
        LineCase{"UnknownWinsOverHelp", P::Linux, "--help --bogus", 2, "Unknown option 'bogus'"},
        LineCase{"MissingValue", P::Windows, "--journal-dir", 2,
                 "Missing value after '--journal-dir'"},
        LineCase{"MissingQtValue", P::Linux, "-platform", 2, "Missing value after '-platform'"},
        LineCase{"MissingValueWinsOverUnknown", P::Linux, "--bogus --journal-dir", 2,
                 "Missing value after '--journal-dir'"},
        LineCase{"UnexpectedValue", P::Windows, "--help=yes", 2, "Unexpected value after '--help'"},
        LineCase{"EmptyFolder", P::Linux, "--journal-dir=", 2, "--journal-dir needs a folder"},
        LineCase{"BothJournalOptions", P::Windows, "--no-journal --journal-dir x", 2,
                 "--journal-dir and --no-journal cannot be given together"},
        LineCase{"BothOnTopOptions", P::Linux, "--no-on-top --on-top", 2,
                 "--on-top and --no-on-top cannot be given together"},
        LineCase{"SettingsOptionTakesNoValue", P::Windows, "--global-keys=1", 2,
                 "Unexpected value after '--global-keys'"},
        LineCase{"StrayArgument", P::Linux, "one two", 2, "unexpected argument 'one'"},
        LineCase{"EmptyArgument", P::Windows, "''", 2, "unexpected argument ''"},
        // Found by fuzzing: the message was spread over two lines.
        LineCase{"ArgumentWithALineBreak", P::Linux, "one\\ntwo", 2,
                 "unexpected argument 'one two'"},
        LineCase{"LoneDashIsAnArgument", P::Linux, "-", 2, "unexpected argument '-'"},
        LineCase{"DoubleDashEndsTheOptions", P::Windows, "-- --help", 2,
                 "unexpected argument '--help'"},
        LineCase{"DoubleDashAlone", P::Windows, "--", -1, kRun}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The settings' options: what this session does over the remembered settings.
struct SettingsCase {
    const char* name;
    const char* arguments;
    // nullopt means neither --on-top nor --no-on-top was given.
    std::optional<bool> onTop;
    bool globalKeys;
    bool resetSettings;
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class CommandLineSettingsTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(CommandLineSettingsTest, TellsTheSession) {
    const SettingsCase& c = GetParam();
    const CommandLine::Outcome outcome =
        CommandLine::parse("tavimor", words(c.arguments), CommandLine::qtSetup());
    // ASSERT stops the row here, so fields of an outcome that ended the program are not compared;
    // the text shown tells why it ended.
    ASSERT_FALSE(outcome.endsProgram) << outcome.text;
    EXPECT_EQ(outcome.onTop, c.onTop);
    EXPECT_EQ(outcome.globalKeys, c.globalKeys);
    EXPECT_EQ(outcome.resetSettings, c.resetSettings);
}

// Repeating the same option, as in "-no-on-top --no-on-top", is not a conflict; only the two
// opposites together are a mistake.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineSettingsTest,
    testing::Values(SettingsCase{"NoneGiven", "--no-journal", std::nullopt, false, false},
                    SettingsCase{"OnTop", "--on-top", true, false, false},
                    SettingsCase{"NotOnTopRepeated", "-no-on-top --no-on-top", false, false, false},
                    SettingsCase{"AllTogether", "--reset-settings --global-keys --on-top", true,
                                 true, true}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

// The commands to the open window: at most one of them, with the other options beside it.
struct CommandCase {
    const char* name;
    const char* arguments;
    std::optional<RemoteCommand> command;  // none: the line is a mistake
    bool journalOn = true;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class CommandLineCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineCommandTest, TakesOneCommand) {
    const CommandCase& c = GetParam();
    const CommandLine::Outcome outcome =
        CommandLine::parse("tavimor", words(c.arguments), CommandLine::qtSetup());
    // Every mistake row must end the program with kUsageError; its text is not compared here.
    if (!c.command) {
        EXPECT_TRUE(outcome.endsProgram);
        EXPECT_EQ(outcome.exitStatus, CommandLine::kUsageError);
        return;
    }
    ASSERT_FALSE(outcome.endsProgram) << outcome.text;
    // Compares optionals, so a row expecting a command fails if none was parsed.
    EXPECT_EQ(outcome.command, c.command);
    EXPECT_EQ(outcome.journalOn, c.journalOn);
}

using R = RemoteCommand;
// The same command twice counts as one; two different commands, a value after a command, or a
// stray argument make the line a mistake; window options such as --no-journal still apply beside a
// command.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineCommandTest,
    testing::Values(
        CommandCase{"Start", "--start", R::Start}, CommandCase{"SplitOneDash", "-split", R::Split},
        CommandCase{"Stop", "--stop", R::Stop}, CommandCase{"Clear", "--clear", R::Clear},
        CommandCase{"Continue", "--continue", R::Continue},
        CommandCase{"SameTwice", "--split --split", R::Split},
        CommandCase{"StartWithWindowOptions", "--no-journal --start --on-top", R::Start, false},
        CommandCase{"TwoCommands", "--start --stop", std::nullopt},
        CommandCase{"TakesNoValue", "--split=1", std::nullopt},
        CommandCase{"StrayArgument", "--split now", std::nullopt}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST(CommandLineCommandTest, NoCommandOpensAWindowAsBefore) {
    // Called without a setup argument; with none, the only option given leaves no command.
    EXPECT_FALSE(CommandLine::parse("tavimor", {"--no-journal"}).command.has_value());
    // The conflict message lists all five commands in a fixed order, whatever order they were
    // given in: here --stop came before --start.
    EXPECT_EQ(CommandLine::parse("tavimor", {"--stop", "--start"}).text,
              "tavimor: --start, --split, --stop, --clear and --continue cannot be given "
              "together (see tavimor --help)\n");
}

// The commands' options are the ones their table names, each giving its own command.
TEST(CommandLineCommandTest, EachCommandsOptionGivesIt) {
    // Remote::optionName gives the option without its dashes, so "--" is put in front before
    // parsing.
    for (const Remote::CommandNames& row : Remote::kCommands) {
        const std::string option = "--" + std::string(Remote::optionName(row.command));
        EXPECT_EQ(CommandLine::parse("tavimor", {option}).command, row.command) << option;
    }
}

// The help as Qt's QCommandLineParser lays it out: usage, description, then the options in a
// column as wide as the longest, plus one.
TEST(CommandLineHelpTest, LaidOutAsQtDoes) {
    // The program name is used as given, ".exe" included, and the default folder comes from
    // JournalFileSystem::defaultFolderForHelp, so the expected text follows the platform. The
    // longest option, "--journal-dir <dir>" (19 characters), sets the column: after the two-blank
    // indent, every description starts at column 23.
    const CommandLine::Outcome outcome = CommandLine::parse("tavimor.exe", {"--help"});
    EXPECT_EQ(outcome.text,
              "Usage: tavimor.exe [options]\n"
              "Tavimor, a stopwatch. Every record of the log is also kept in a journal file, "
              "one\n"
              "per session, in " +
                  JournalFileSystem::defaultFolderForHelp() +
                  ".\n"
                  "--start, --split, --stop, --clear and --continue act on the stopwatch "
                  "started last.\n"
                  "\n"
                  "Options:\n"
                  "  -h, --help           Show this help and exit.\n"
                  "  -v, --version        Show the version and exit.\n"
                  "  --journal-dir <dir>  Keep the journal in <dir> instead of the default "
                  "folder.\n"
                  "  --no-journal         Keep no journal on disk.\n"
                  "  --on-top             Keep the window above other windows this session.\n"
                  "  --no-on-top          Do not keep the window above others this session.\n"
                  "  --global-keys        Let the global keys act in any window this session.\n"
                  "  --reset-settings     Forget the remembered settings, start with defaults.\n"
                  "  --start              Start the open stopwatch, or open one and start it.\n"
                  "  --split              Record a split time in the open stopwatch.\n"
                  "  --stop               Stop the open stopwatch.\n"
                  "  --clear              Empty the log of the open stopwatch.\n"
                  "  --continue           Continue the run an earlier session left on.\n");
}

TEST(CommandLineHelpTest, NamesTheProgramAsCalledOrTavimor) {
    // An empty program name falls back to "tavimor"; any other name is used as given, both in the
    // prefix and in the hint.
    EXPECT_EQ(CommandLine::parse("", {"-x"}).text,
              "tavimor: Unknown option 'x' (see tavimor --help)\n");
    EXPECT_EQ(CommandLine::parse("stopwatch", {"x"}).text,
              "stopwatch: unexpected argument 'x' (see stopwatch --help)\n");
}

// Error texts are simplified as Qt simplifies them: white space inside collapses to one blank.
TEST(CommandLineHelpTest, MistakesAreOneLine) {
    // One argument holding a blank, a tab and a line break: once the dashes are dropped, "a \t\n
    // b" collapses to "a b" and the message stays on one line.
    EXPECT_EQ(CommandLine::parse("tavimor", {"--a \t\n b"}).text,
              "tavimor: Unknown option 'a b' (see tavimor --help)\n");
}

}  // namespace
