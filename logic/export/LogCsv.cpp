/*
 * Turns the record log into CSV rows. fromLog splits the log's text into lines, keeps those
 * Record::fromLine reads, and hands them to fromRecords oldest first; fromRecords numbers the runs
 * and writes each split against the previous row of its run.
 */
#include "export/LogCsv.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "core/Record.h"
#include "core/RecordKinds.h"

namespace tavimor {

namespace {

std::string decimal(long long hundredths) {
    // Negating in unsigned arithmetic keeps the most negative value from overflowing; -1234 gives
    // "-12.34".
    const unsigned long long magnitude = hundredths < 0
                                             ? 0ULL - static_cast<unsigned long long>(hundredths)
                                             : static_cast<unsigned long long>(hundredths);
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    text += static_cast<char>('0' + magnitude % 100 / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

std::string field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        // Each quote is doubled inside the quotes: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string LogCsv::fromLog(std::string_view log) {
    std::vector<Record> records;  // newest first, as in the log
    while (!log.empty()) {
        std::size_t end = log.find('\n');
        std::string_view line = log.substr(0, end);
        // With no newline left, the rest is the last line and the loop ends.
        log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (auto record = Record::fromLine(line)) records.push_back(std::move(*record));
    }
    return fromRecords(std::vector<Record>(records.rbegin(), records.rend()));
}

std::string LogCsv::fromRecords(std::span<const Record> records) {
    std::string csv(kHeader);
    long run = 0;
    bool hasPrevious = false;
    long long previous = 0;
    for (const Record& record : records) {
        // A record without hundredths gives no row and touches neither the run count nor the
        // split.
        if (!record.hundredths) continue;
        // A Start opens a run, and so does the first row when the records begin without one; the
        // first row of a run has no split.
        if (record.kind == RecordKind::Start || run == 0) {
            ++run;
            hasPrevious = false;
        }
        const long long hundredths = *record.hundredths;
        csv += std::to_string(run);
        csv += ',';
        csv += RecordKinds::row(record.kind).name;
        csv += ',';
        csv += decimal(hundredths);
        csv += ',';
        if (hasPrevious) csv += decimal(hundredths - previous);
        csv += ',';
        csv += field(record.timeOfDay);
        csv += "\r\n";
        previous = hundredths;
        hasPrevious = true;
    }
    return csv;
}

}  // namespace tavimor
