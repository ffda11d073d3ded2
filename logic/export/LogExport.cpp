/*
 * Chooses the format a saved log gets and builds its content. formatFor decides by the name's
 * ending before the dialog's type, content gives the log text or LogCsv's output, and saveTo
 * writes it with replaceFile and turns a failure into a message; the rest return translated texts.
 */
#include "export/LogExport.h"

#include "core/Record.h"
#include "core/SharedText.h"
#include "export/LogCsv.h"
#include "export/ReplaceFile.h"
#include "text/Catalogue.h"

namespace tavimor {

namespace {

// The ending after the name's last dot, in ASCII lower case; empty without a dot.
std::string endingOf(std::string_view fileName) {
    // The last dot only: "log.backup.CSV" gives "csv", and a name ending in a dot gives an empty
    // ending that matches no suffix.
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos) return {};
    std::string ending(fileName.substr(dot + 1));
    for (char& c : ending) {
        // Lower-casing ASCII only lets "LOG.TXT" match "txt".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ending;
}

}  // namespace

std::string LogExport::label(const FileType& type) { return i18n(type.label); }

LogExport::Format LogExport::formatFor(std::string_view fileName, std::size_t chosenType) {
    const std::string ending = endingOf(fileName);
    for (const FileType& type : kFileTypes) {
        if (ending == type.suffix) return type.format;
    }
    // An index out of range falls back to the first type, Text.
    return chosenType < kFileTypes.size() ? kFileTypes[chosenType].format
                                          : kFileTypes.front().format;
}

std::string LogExport::content(const SharedText& log, Format format) {
    return format == Format::Csv ? LogCsv::fromLog(log.str()) : log.str();
}

std::string LogExport::content(std::span<const Record> records, Format format) {
    if (format == Format::Csv) return LogCsv::fromRecords(records);
    std::string text;
    // Records come oldest first and the log is newest first, so they are joined in reverse.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        text += record->logPiece();
    }
    return text;
}

std::string LogExport::saveTo(const std::string& path, std::span<const Record> records,
                              Format format) {
    const std::error_code error = replaceFile(path, content(records, format));
    // An empty result means the file was written.
    return error ? cannotSave(path, error.message()) : std::string();
}

std::string LogExport::dialogTitle() { return i18n("Save log as"); }
std::string LogExport::messageTitle() { return "Tavimor"; }

std::string LogExport::cannotSave(std::string_view path, std::string_view reason) {
    return i18n("The log could not be saved to %1:\n%2", {path, reason});
}

std::string LogExport::cannotOpenFolder(std::string_view folder) {
    return i18n("The journal folder %1 could not be opened.", {folder});
}

std::string LogExport::cannotCopy() { return i18n("The log could not be put on the clipboard."); }

}  // namespace tavimor
