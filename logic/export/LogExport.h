#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "text/Catalogue.h"

namespace tavimor {

class SharedText;
struct Record;

// Saving and copying the record log, the same for every window: the file types offered, which
// one a chosen file gets, what goes into it, the writing, and the texts of the save dialog and
// the messages (in the user's language). The window keeps the dialogs and the clipboard.
//
// The log is saved as plain text exactly as the log holds it (newest line first, CR LF line
// ends) or as CSV (see LogCsv): by the chosen name's ending (.txt or .csv, in any case), and
// for any other name by the file type chosen in the dialog.
namespace LogExport {

enum class Format { Text, Csv };

struct FileType {
    Format format;
    std::string_view label;    // in English; see label()
    std::string_view pattern;  // "*.txt"
    std::string_view suffix;   // "txt": the ending a name without one gets
};

// In the order the save dialog offers them; the first is the default.
inline constexpr std::array<FileType, 2> kFileTypes{{
    {Format::Text, i18nNoop("Text (*.txt)"), "*.txt", "txt"},
    {Format::Csv, i18nNoop("CSV (*.csv)"), "*.csv", "csv"},
}};

// The name the save dialog suggests.
inline constexpr std::string_view kSuggestedName = "tavimor-log.txt";

// The file type's name in the dialog.
std::string label(const FileType& type);

// The format of a file chosen in the save dialog: `fileName` is its name without the folder,
// `chosenType` the index in kFileTypes of the type chosen (out of range: the first).
Format formatFor(std::string_view fileName, std::size_t chosenType);

// What a file of that format holds for the log.
std::string content(const SharedText& log, Format format);
// The same for the records the log holds (Records::inLog), oldest first: the text is the
// log's, byte for byte.
std::string content(std::span<const Record> records, Format format);

// Writes what a file of that format holds for the records to `path` (UTF-8), replacing the
// file whole or leaving it as it was (replaceFile). Returns the message that tells why it
// could not be written, or nothing when it was.
std::string saveTo(const std::string& path, std::span<const Record> records, Format format);

// The texts of the log's dialog and its messages; the menu's are LogMenuItems'.
std::string dialogTitle();   // "Save log as"
std::string messageTitle();  // the program's name, over its messages
std::string cannotSave(std::string_view path, std::string_view reason);
std::string cannotOpenFolder(std::string_view folder);
std::string cannotCopy();

}  // namespace LogExport

}  // namespace tavimor
