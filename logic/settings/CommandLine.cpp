/*
 * Turns the program's arguments into an Outcome in two passes: read() sorts each argument into the
 * program's own options, toolkit options from the Setup, unknown names, a value mistake and stray
 * arguments, and parse() then decides from that Reading in a fixed order, from mistakes through
 * help and version to clashes, commands and settings. The help text and the lookup in ourOption()
 * walk the same table from options(), so a row added to Remote::kCommands brings both its option
 * and its help line.
 */
#include "settings/CommandLine.h"

#include <algorithm>
#include <optional>

#include "journal/JournalFileSystem.h"
#include "settings/HelpLayout.h"
#include "text/Catalogue.h"

namespace tavimor::CommandLine {

namespace {

// Each field views a string literal, so an Option can be a constexpr constant and be copied into
// the table below.
struct Option {
    std::string_view shortName;  // without its dash; empty for none
    std::string_view longName;   // without its dashes
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view description;
};

// The description is only marked here with i18nNoop; helpText() translates it with i18n() when the
// help is written.
constexpr Option kHelp{"h", "help", "", i18nNoop("Show this help and exit.")};
constexpr Option kVersion{"v", "version", "", i18nNoop("Show the version and exit.")};
constexpr Option kJournalDir{"", "journal-dir", "dir",
                             i18nNoop("Keep the journal in <dir> instead of the default folder.")};
constexpr Option kNoJournal{"", "no-journal", "", i18nNoop("Keep no journal on disk.")};
constexpr Option kOnTop{"", "on-top", "",
                        i18nNoop("Keep the window above other windows this session.")};
constexpr Option kNoOnTop{"", "no-on-top", "",
                          i18nNoop("Do not keep the window above others this session.")};
constexpr Option kGlobalKeys{"", "global-keys", "",
                             i18nNoop("Let the global keys act in any window this session.")};
constexpr Option kResetSettings{"", "reset-settings", "",
                                i18nNoop("Forget the remembered settings, start with defaults.")};

// Every option, in the order of the help: the program's own, then one for each command to the
// open window, from the commands' table.
const std::vector<Option>& options() {
    // Built on the first call only; ourOption() hands out pointers into this vector, which stay
    // valid because it is never changed afterwards.
    static const std::vector<Option> all = [] {
        std::vector<Option> list{kHelp,  kVersion, kJournalDir, kNoJournal,
                                 kOnTop, kNoOnTop, kGlobalKeys, kResetSettings};
        for (const Remote::CommandNames& row : Remote::kCommands) {
            // A command's option has no short name and takes no value; row.help is the English
            // text, translated in helpText().
            list.push_back({"", row.option, "", row.help});
        }
        return list;
    }();
    return all;
}

// The commands' options as a list in the user's language: "--start, --split ... and
// --continue".
std::string commandOptions() {
    // With the five rows of kCommands, index 0 starts the list, indexes 1 to 3 join with "%1, %2"
    // and the last with "%1 and %2"; one row gives just "--start", no rows an empty string.
    std::string list;
    for (std::size_t i = 0; i < Remote::kCommands.size(); ++i) {
        const std::string option = std::string("--").append(Remote::kCommands[i].option);
        if (i == 0) {
            list = option;
        } else if (i + 1 < Remote::kCommands.size()) {
            list = i18n("%1, %2", {list, option});
        } else {
            list = i18n("%1 and %2", {list, option});
        }
    }
    return list;
}

// Writes the usage line, the description with the default journal folder, the sentence naming the
// command options, then one HelpLayout entry per option in the table's order.
std::string helpText(std::string_view program) {
    std::string text = i18n("Usage: %1", {std::string(program) + " " + i18n("[options]")}) + "\n";
    text += i18n(
        "Tavimor, a stopwatch. Every record of the log is also kept in a journal file, one\n"
        "per session, in %1.",
        {JournalFileSystem::defaultFolderForHelp()});
    // Appended piece by piece: GCC 12 misreads a literal added to a temporary string.
    text.append("\n").append(i18n("%1 act on the stopwatch started last.", {commandOptions()}));
    text.append("\n\n").append(i18n("Options:")).append("\n");

    std::vector<HelpLayout::Entry> entries;
    for (const Option& option : options()) {
        // Appended piece by piece: GCC 12 misreads a literal added to a temporary string.
        std::string names;
        // kHelp becomes "-h, --help" and kJournalDir "--journal-dir <dir>".
        if (!option.shortName.empty()) names.append("-").append(option.shortName).append(", ");
        names.append("--").append(option.longName);
        if (!option.valueName.empty()) names.append(" <").append(option.valueName).append(">");
        entries.push_back({names, i18n(option.description)});
    }
    return text + HelpLayout::optionLines(entries);
}

// --- Reading the arguments ----------------------------------------------------------------

// What the arguments say, before any decision.
struct Reading {
    // Always the long name, even where the short one was typed, so given() only has to compare
    // long names.
    std::vector<std::string> found;    // the names of the program's options given, in order
    std::vector<std::string> unknown;  // names of options that are neither ours nor the host's
    std::optional<std::string> valueMistake;  // the last missing or unexpected value
    std::vector<std::string> positional;
    std::optional<std::string> journalDir;  // the last value given
};

// The name comes without its dashes, so one dash or two match alike; the emptiness check keeps an
// empty name, as "-=x" gives, from matching an option that has no short name.
const Option* ourOption(std::string_view name) {
    for (const Option& option : options()) {
        if (name == option.longName || (!option.shortName.empty() && name == option.shortName))
            return &option;
    }
    return nullptr;
}

// Only asked when ourOption() found nothing, so the program's own option wins over a host option
// of the same name.
const HostOption* hostOption(std::string_view name, const Setup& setup) {
    for (const HostOption& option : setup.hostOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

Reading read(const std::vector<std::string>& arguments, const Setup& setup) {
    Reading reading;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded) {
            reading.positional.push_back(argument);
            continue;
        }
        // Compared whole before anything else, so "/?" counts as help instead of falling to the
        // positional arguments.
        if (std::find(setup.helpSpellings.begin(), setup.helpSpellings.end(), argument) !=
            setup.helpSpellings.end()) {
            reading.found.emplace_back(kHelp.longName);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Shorter than two characters or without a leading dash: "5", "-" and "" are all
        // positional.
        if (argument.size() < 2 || argument[0] != '-') {
            reading.positional.push_back(argument);  // "-" alone is an argument too
            continue;
        }
        // For "--journal-dir=/tmp", dashes is 2, equals is 13 and the name is the 11 characters
        // "journal-dir"; for "-v" the name is "v".
        const std::size_t dashes = argument[1] == '-' ? 2 : 1;
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(
            dashes, equals == std::string::npos ? std::string::npos : equals - dashes);

        const Option* ours = ourOption(name);
        const HostOption* host = ours == nullptr ? hostOption(name, setup) : nullptr;
        if (ours == nullptr && host == nullptr) {
            // Collected without stopping, so parse() can name every unknown option at once.
            reading.unknown.push_back(name);
            continue;
        }
        if (ours != nullptr) reading.found.emplace_back(ours->longName);
        // A host option's value is consumed too, so it never lands among the positional arguments.
        const bool takesValue = ours != nullptr ? !ours->valueName.empty() : host->takesValue;
        std::optional<std::string> value;
        if (!takesValue) {
            // "--help=x" reports "Unexpected value after '--help'"; a later mistake overwrites an
            // earlier one.
            if (equals != std::string::npos) {
                reading.valueMistake =
                    i18n("Unexpected value after '%1'", {argument.substr(0, equals)});
            }
            continue;
        }
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whole even if it starts with a dash: "--journal-dir
            // --no-journal" makes "--no-journal" the folder.
            value = arguments[++i];
        } else {
            reading.valueMistake = i18n("Missing value after '%1'", {argument});
            continue;
        }
        // Only --journal-dir keeps its value, and a later one replaces an earlier one; host
        // options' values are dropped.
        if (ours != nullptr && ours->longName == kJournalDir.longName) reading.journalDir = value;
    }
    return reading;
}

bool given(const Reading& reading, std::string_view longName) {
    return std::find(reading.found.begin(), reading.found.end(), longName) != reading.found.end();
}
bool given(const Reading& reading, const Option& option) { return given(reading, option.longName); }

}  // namespace

Outcome parse(std::string_view program, const std::vector<std::string>& arguments,
              const Setup& setup) {
    const std::string name = program.empty() ? std::string("tavimor") : std::string(program);
    Outcome outcome;
    // Fills the outcome as a usage error, with the program's name twice in the message, and
    // returns a copy, so each check below can return it directly.
    const auto mistake = [&](const std::string& text) {
        outcome.endsProgram = true;
        outcome.exitStatus = kUsageError;
        outcome.text = i18n("%1: %2 (see %1 --help)", {name, HelpLayout::simplified(text)}) + "\n";
        return outcome;
    };

    const Reading reading = read(arguments, setup);
    // The order decides what wins: "--help --bogus" reports the unknown option, while "--help
    // stray" prints the help because stray arguments are checked after it.
    if (reading.valueMistake) return mistake(HelpLayout::simplified(*reading.valueMistake));
    if (reading.unknown.size() == 1) {
        return mistake(
            HelpLayout::simplified(i18n("Unknown option '%1'", {reading.unknown.front()})));
    }
    // Names appear as read, without dashes: "--x -y" gives "Unknown options: x, y".
    if (reading.unknown.size() > 1) {
        std::string list;
        for (const std::string& unknown : reading.unknown) {
            list += (list.empty() ? "" : ", ") + unknown;
        }
        return mistake(HelpLayout::simplified(i18n("Unknown options: %1", {list})));
    }
    if (given(reading, kHelp)) {
        outcome.endsProgram = true;
        outcome.text = helpText(name);
        return outcome;
    }
    if (given(reading, kVersion)) {
        outcome.endsProgram = true;
        outcome.text = i18n("Tavimor %1", {TAVIMOR_PROJECT_VERSION}) + "\n";
        return outcome;
    }
    // Only the first stray argument is named.
    if (!reading.positional.empty()) {
        return mistake(i18n("unexpected argument '%1'", {reading.positional.front()}));
    }
    const bool noJournal = given(reading, kNoJournal);
    if (reading.journalDir && noJournal) {
        return mistake(i18n("--journal-dir and --no-journal cannot be given together"));
    }
    // "--journal-dir=" gives an empty value, which would otherwise read as the default folder.
    if (reading.journalDir && reading.journalDir->empty()) {
        return mistake(i18n("--journal-dir needs a folder"));
    }
    if (given(reading, kOnTop) && given(reading, kNoOnTop)) {
        return mistake(i18n("--on-top and --no-on-top cannot be given together"));
    }
    // The same command given twice is accepted; only two different ones are a mistake.
    for (const Remote::CommandNames& entry : Remote::kCommands) {
        if (!given(reading, entry.option)) continue;
        if (outcome.command && *outcome.command != entry.command) {
            return mistake(i18n("%1 cannot be given together", {commandOptions()}));
        }
        outcome.command = entry.command;
    }
    // With neither option onTop stays empty; both together were refused above.
    if (given(reading, kOnTop)) outcome.onTop = true;
    if (given(reading, kNoOnTop)) outcome.onTop = false;
    outcome.globalKeys = given(reading, kGlobalKeys);
    outcome.resetSettings = given(reading, kResetSettings);
    outcome.journalOn = !noJournal;
    // An empty folder stands for the default one.
    outcome.journalFolder = reading.journalDir.value_or(std::string());
    return outcome;
}

}  // namespace tavimor::CommandLine
