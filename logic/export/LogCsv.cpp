#include "export/LogCsv.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "core/RecordKinds.h"

namespace tavimor {

namespace {

struct Record {
    RecordKind kind;
    long long hundredths = 0;
    std::string_view timeOfDay;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An elapsed text in the picture "0000.00": an optional minus, the integer digits, the
// locale's decimal separator (any bytes that are not digits) and two digits.
std::optional<long long> hundredthsOf(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits])) ++digits;
    if (digits == 0 || digits > 15 || text.size() < digits + 3) return std::nullopt;
    const std::string_view fraction = text.substr(text.size() - 2);
    if (!isDigit(fraction[0]) || !isDigit(fraction[1])) return std::nullopt;
    const std::string_view separator = text.substr(digits, text.size() - digits - 2);
    for (char c : separator) {
        if (isDigit(c)) return std::nullopt;
    }
    long long value = 0;
    for (char c : text.substr(0, digits)) value = value * 10 + (c - '0');
    value = value * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
    return negative ? -value : value;
}

std::optional<Record> parseLine(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto hundredths = hundredthsOf(line.substr(0, blank));
    if (!hundredths) return std::nullopt;
    const std::string_view rest = line.substr(blank);
    for (const RecordKindRow& row : RecordKinds::kAll) {
        if (rest.substr(0, row.label.size()) == row.label) {
            return Record{row.kind, *hundredths, rest.substr(row.label.size())};
        }
    }
    return std::nullopt;
}

std::string decimal(long long hundredths) {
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
        log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (auto record = parseLine(line)) records.push_back(*record);
    }

    std::string csv(kHeader);
    long run = 0;
    bool hasPrevious = false;
    long long previous = 0;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (record->kind == RecordKind::Start || run == 0) {
            ++run;
            hasPrevious = false;
        }
        csv += std::to_string(run);
        csv += ',';
        csv += RecordKinds::row(record->kind).name;
        csv += ',';
        csv += decimal(record->hundredths);
        csv += ',';
        if (hasPrevious) csv += decimal(record->hundredths - previous);
        csv += ',';
        csv += field(record->timeOfDay);
        csv += "\r\n";
        previous = record->hundredths;
        hasPrevious = true;
    }
    return csv;
}

}  // namespace tavimor
