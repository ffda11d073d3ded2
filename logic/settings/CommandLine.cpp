#include "settings/CommandLine.h"

#include <algorithm>
#include <array>
#include <optional>

#include "journal/JournalFileSystem.h"
#include "text/Catalogue.h"

namespace tavimor::CommandLine {

namespace {

struct Option {
    std::string_view shortName;  // without its dash; empty for none
    std::string_view longName;   // without its dashes
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view description;
};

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
constexpr std::array<const Option*, 8> kOptions{&kHelp,  &kVersion, &kJournalDir, &kNoJournal,
                                                &kOnTop, &kNoOnTop, &kGlobalKeys, &kResetSettings};

// --- Text as the help lays it out: in characters, not bytes -------------------------------

std::u32string decode(std::string_view utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        text += c;
        i += static_cast<std::size_t>(length);
    }
    return text;
}

std::string encode(std::u32string_view text) {
    std::string utf8;
    for (const char32_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// White space as Unicode has it (Qt's QChar::isSpace).
bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Trimmed, with every run of white space inside made one blank.
std::string simplified(std::string_view utf8) {
    std::u32string out;
    bool pendingBlank = false;
    for (const char32_t c : decode(utf8)) {
        if (isSpace(c)) {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += U' ';
        pendingBlank = false;
        out += c;
    }
    return encode(out);
}

// One option's lines of the help: its names in a column `nameWidth` wide after two blanks, the
// description beside them, wrapped within 79 columns (and the names too, if they are wider).
std::string optionLines(std::u32string_view names, std::size_t nameWidth,
                        std::u32string_view description) {
    std::size_t nameIndex = 0;
    const auto nextNameSection = [&] {
        std::u32string section(names.substr(std::min(nameIndex, names.size()), nameWidth));
        nameIndex += section.size();
        return section;
    };
    const auto padded = [&](std::u32string section) {
        if (section.size() < nameWidth) section.append(nameWidth - section.size(), U' ');
        return section;
    };

    std::u32string text;
    const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(description.size());
    const std::ptrdiff_t max = 79 - (2 + static_cast<std::ptrdiff_t>(nameWidth) + 1);
    std::ptrdiff_t lineStart = 0;
    std::ptrdiff_t lastBreakable = -1;
    std::ptrdiff_t x = 0;
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        ++x;
        const char32_t c = description[static_cast<std::size_t>(i)];
        if (isSpace(c)) lastBreakable = i;

        std::ptrdiff_t breakAt = -1;
        std::ptrdiff_t nextLineStart = -1;
        if (x > max && lastBreakable != -1) {
            breakAt = lastBreakable;  // past the width: break at the last space
            nextLineStart = lastBreakable + 1;
        } else if ((x > max - 1 && lastBreakable == -1) || i == length - 1) {
            breakAt = i + 1;  // past the width with no space to break at, or the end
            nextLineStart = breakAt;
        } else if (c == U'\n') {
            breakAt = i;
            nextLineStart = i + 1;
        }
        if (breakAt != -1) {
            text += U"  " + padded(nextNameSection()) + U' ';
            text += description.substr(static_cast<std::size_t>(lineStart),
                                       static_cast<std::size_t>(breakAt - lineStart));
            text += U'\n';
            x = 0;
            lastBreakable = -1;
            lineStart = nextLineStart;
            if (lineStart < length && isSpace(description[static_cast<std::size_t>(lineStart)])) {
                ++lineStart;  // a line does not start with a blank
            }
            // The next round looks at the character after lineStart, as Qt's layout does.
            i = lineStart;
        }
    }
    while (nameIndex < names.size()) text += U"  " + nextNameSection() + U'\n';
    return encode(text);
}

std::string helpText(std::string_view program) {
    std::string text = i18n("Usage: %1", {std::string(program) + " " + i18n("[options]")}) + "\n";
    text += i18n(
        "Tavimor, a stopwatch. Every record of the log is also kept in a journal file, one\n"
        "per session, in %1.",
        {JournalFileSystem::defaultFolderForHelp()});
    text += "\n\n" + i18n("Options:") + "\n";

    std::vector<std::u32string> names;
    std::size_t widest = 0;
    for (const Option* option : kOptions) {
        // Appended piece by piece: GCC 12 misreads a literal added to a temporary string.
        std::string spelled;
        if (!option->shortName.empty()) spelled.append("-").append(option->shortName).append(", ");
        spelled.append("--").append(option->longName);
        if (!option->valueName.empty()) spelled.append(" <").append(option->valueName).append(">");
        names.push_back(decode(spelled));
        widest = std::max(widest, names.back().size());
    }
    const std::size_t nameWidth = std::min<std::size_t>(50, widest + 1);
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        text += optionLines(names[i], nameWidth, decode(i18n(kOptions[i]->description)));
    }
    return text;
}

// --- Reading the arguments ----------------------------------------------------------------

// What the arguments say, before any decision.
struct Reading {
    std::vector<std::string> found;    // the names of the program's options given, in order
    std::vector<std::string> unknown;  // names of options that are neither ours nor the host's
    std::optional<std::string> valueMistake;  // the last missing or unexpected value
    std::vector<std::string> positional;
    std::optional<std::string> journalDir;  // the last value given
};

const Option* ourOption(std::string_view name) {
    for (const Option* option : kOptions) {
        if (name == option->longName || (!option->shortName.empty() && name == option->shortName))
            return option;
    }
    return nullptr;
}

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
        if (std::find(setup.helpSpellings.begin(), setup.helpSpellings.end(), argument) !=
            setup.helpSpellings.end()) {
            reading.found.emplace_back(kHelp.longName);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            reading.positional.push_back(argument);  // "-" alone is an argument too
            continue;
        }
        const std::size_t dashes = argument[1] == '-' ? 2 : 1;
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(
            dashes, equals == std::string::npos ? std::string::npos : equals - dashes);

        const Option* ours = ourOption(name);
        const HostOption* host = ours == nullptr ? hostOption(name, setup) : nullptr;
        if (ours == nullptr && host == nullptr) {
            reading.unknown.push_back(name);
            continue;
        }
        if (ours != nullptr) reading.found.emplace_back(ours->longName);
        const bool takesValue = ours != nullptr ? !ours->valueName.empty() : host->takesValue;
        std::optional<std::string> value;
        if (!takesValue) {
            if (equals != std::string::npos) {
                reading.valueMistake =
                    i18n("Unexpected value after '%1'", {argument.substr(0, equals)});
            }
            continue;
        }
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            reading.valueMistake = i18n("Missing value after '%1'", {argument});
            continue;
        }
        if (ours == &kJournalDir) reading.journalDir = value;
    }
    return reading;
}

bool given(const Reading& reading, const Option& option) {
    return std::find(reading.found.begin(), reading.found.end(), option.longName) !=
           reading.found.end();
}

}  // namespace

Outcome parse(std::string_view program, const std::vector<std::string>& arguments,
              const Setup& setup) {
    const std::string name = program.empty() ? std::string("tavimor") : std::string(program);
    Outcome outcome;
    const auto mistake = [&](const std::string& text) {
        outcome.endsProgram = true;
        outcome.exitStatus = kUsageError;
        outcome.text = i18n("%1: %2 (see %1 --help)", {name, text}) + "\n";
        return outcome;
    };

    const Reading reading = read(arguments, setup);
    if (reading.valueMistake) return mistake(simplified(*reading.valueMistake));
    if (reading.unknown.size() == 1) {
        return mistake(simplified(i18n("Unknown option '%1'", {reading.unknown.front()})));
    }
    if (reading.unknown.size() > 1) {
        std::string list;
        for (const std::string& unknown : reading.unknown) {
            list += (list.empty() ? "" : ", ") + unknown;
        }
        return mistake(simplified(i18n("Unknown options: %1", {list})));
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
    if (!reading.positional.empty()) {
        return mistake(i18n("unexpected argument '%1'", {reading.positional.front()}));
    }
    const bool noJournal = given(reading, kNoJournal);
    if (reading.journalDir && noJournal) {
        return mistake(i18n("--journal-dir and --no-journal cannot be given together"));
    }
    if (reading.journalDir && reading.journalDir->empty()) {
        return mistake(i18n("--journal-dir needs a folder"));
    }
    if (given(reading, kOnTop) && given(reading, kNoOnTop)) {
        return mistake(i18n("--on-top and --no-on-top cannot be given together"));
    }
    if (given(reading, kOnTop)) outcome.onTop = true;
    if (given(reading, kNoOnTop)) outcome.onTop = false;
    outcome.globalKeys = given(reading, kGlobalKeys);
    outcome.resetSettings = given(reading, kResetSettings);
    outcome.journalOn = !noJournal;
    outcome.journalFolder = reading.journalDir.value_or(std::string());
    return outcome;
}

}  // namespace tavimor::CommandLine
