#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavimor {

// How the command line's texts are laid out for a terminal, as Qt's QCommandLineParser lays
// out its help, so that the program reads like other Qt programs: counted in characters, not
// bytes, of UTF-8 text, and wrapped within 79 columns. It says nothing of which options there
// are or what they mean (CommandLine).
namespace HelpLayout {

// One option of the help: its names as the user types them ("-h, --help",
// "--journal-dir <dir>") and what it does, both UTF-8.
struct Entry {
    std::string names;
    std::string description;
};

// The options' lines: each option's names in a column as wide as the widest names plus one (at
// most 50), after two blanks, its description beside them, wrapped at white space (or within a
// word that fills a whole line), the names too where they are wider than the column.
std::string optionLines(const std::vector<Entry>& entries);

// Trimmed, with every run of white space inside made one blank (Qt's QString::simplified),
// white space as Unicode has it.
std::string simplified(std::string_view utf8);

}  // namespace HelpLayout

}  // namespace tavimor
