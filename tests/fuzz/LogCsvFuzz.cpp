// Any text as the log to export to CSV: the log box is editable, so its text may be anything
// a user typed or pasted. The input is the log's text.
//
// Holds for any input: the CSV starts with its header; read back as RFC 4180, every row has
// the five fields, a kind of START, ZWISCHEN or STOPP, a run number of 1 or more that never
// goes down, and numbers with a point and two decimals; every row ends with CR LF.
#include "FuzzSupport.h"
#include "export/LogCsv.h"

using namespace tavimor;

namespace {

// One RFC 4180 row from `csv`, removed from it; false if the CSV is not well formed there.
bool readRow(std::string_view& csv, std::vector<std::string>& fields) {
    fields.assign(1, std::string());
    std::size_t i = 0;
    bool quotedField = false;
    while (i < csv.size()) {
        const char c = csv[i];
        if (quotedField) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                fields.back() += '"';
                i += 2;
            } else if (c == '"') {
                quotedField = false;
                ++i;
            } else {
                fields.back() += c;
                ++i;
            }
        } else if (c == '"' && fields.back().empty()) {
            quotedField = true;
            ++i;
        } else if (c == ',') {
            fields.emplace_back();
            ++i;
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            csv.remove_prefix(i + 2);
            return true;
        } else if (c == '"' || c == '\r' || c == '\n') {
            return false;
        } else {
            fields.back() += c;
            ++i;
        }
    }
    return false;  // no CR LF at the end
}

bool isNumber(const std::string& text) {
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    const std::size_t point = rest.find('.');
    if (point == 0 || point == std::string_view::npos || rest.size() != point + 3) return false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i != point && (rest[i] < '0' || rest[i] > '9')) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string csv = LogCsv::fromLog(fuzz::text(data, size));
    std::string_view rest = csv;
    fuzz::check(rest.substr(0, LogCsv::kHeader.size()) == LogCsv::kHeader, "the header first", csv);
    rest.remove_prefix(LogCsv::kHeader.size());
    std::vector<std::string> fields;
    long lastRun = 0;
    while (!rest.empty()) {
        fuzz::check(readRow(rest, fields), "each row RFC 4180, ended by CR LF", rest);
        fuzz::check(fields.size() == 5, "five fields a row", csv);
        const long run = std::strtol(fields[0].c_str(), nullptr, 10);
        fuzz::check(run >= 1 && (run == lastRun || run == lastRun + 1),
                    "run numbers from 1, counting up by one", csv);
        lastRun = run;
        fuzz::check(fields[1] == "START" || fields[1] == "ZWISCHEN" || fields[1] == "STOPP",
                    "a record's kind", fields[1]);
        fuzz::check(isNumber(fields[2]), "elapsed seconds as a number", fields[2]);
        fuzz::check(fields[3].empty() || isNumber(fields[3]), "split seconds as a number",
                    fields[3]);
    }
    return 0;
}
