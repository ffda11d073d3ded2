/*
 * Builds record lines and reads them back. A line is the elapsed text, then the kind's label from
 * RecordKinds, then the time of day. logPiece and journalLines add CR LF ends and give a STOPP an
 * empty line, above it in the newest-first log and below it in the journal, so runs stand apart.
 * fromLine reverses line(), and hundredthsOf turns an elapsed picture back into a count.
 */
#include "core/Record.h"

#include "text/Ascii.h"

namespace tavimor {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

using Ascii::isDigit;

}  // namespace

std::string Record::line() const {
    std::string text = elapsedText;
    text.append(RecordKinds::row(kind).label).append(timeOfDay);
    return text;
}

std::string Record::logPiece() const {
    std::string piece = kind == RecordKind::Stopp ? std::string(kLineBreak) : std::string();
    return piece.append(line()).append(kLineBreak);
}

std::string Record::journalLines() const {
    std::string lines = line();
    lines.append(kLineBreak);
    if (kind == RecordKind::Stopp) lines.append(kLineBreak);
    return lines;
}

std::optional<long long> Record::hundredthsOf(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits])) ++digits;
    // At most 15 digits keeps value*100+99 below 1e17, within long long. The size check needs at
    // least one separator byte and two fraction digits after the digits.
    if (digits == 0 || digits > 15 || text.size() < digits + 3) return std::nullopt;
    const std::string_view fraction = text.substr(text.size() - 2);
    if (!isDigit(fraction[0]) || !isDigit(fraction[1])) return std::nullopt;
    // The separator is whatever lies between, possibly several bytes. Example: "0012,34" gives
    // digits 4, separator ",", fraction "34", and so 1234.
    const std::string_view separator = text.substr(digits, text.size() - digits - 2);
    for (char c : separator) {
        if (isDigit(c)) return std::nullopt;
    }
    long long value = 0;
    for (char c : text.substr(0, digits)) value = value * 10 + (c - '0');
    value = value * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
    return negative ? -value : value;
}

std::optional<Record> Record::fromLine(std::string_view line) {
    // The elapsed picture holds no blank, and every label begins with one, so the first blank ends
    // the elapsed text.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) return std::nullopt;
    const std::string_view elapsed = line.substr(0, blank);
    const std::string_view rest = line.substr(blank);
    for (const RecordKindRow& row : RecordKinds::kAll) {
        if (rest.substr(0, row.label.size()) == row.label) {
            // Only the text fields are recovered; run and reading keep their defaults.
            Record record;
            record.kind = row.kind;
            record.elapsedText = std::string(elapsed);
            record.timeOfDay = std::string(rest.substr(row.label.size()));
            record.hundredths = hundredthsOf(elapsed);
            return record;
        }
    }
    return std::nullopt;
}

}  // namespace tavimor
