#include "journal/JournalReader.h"

#include <utility>

namespace tavimor {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kHeadTitle = "# Tavimor journal";
constexpr std::string_view kHeadDate = "# Date: ";
constexpr std::string_view kHeadStarted = "# Started: ";
constexpr std::string_view kEndedPrefix = "# Ended while running: ";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "2026-12-13" into `t`'s date.
bool readDate(std::string_view text, LocalDateTime& t) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(text[i])) return false;
    }
    t.year =
        (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    t.month = (text[5] - '0') * 10 + (text[6] - '0');
    t.day = (text[8] - '0') * 10 + (text[9] - '0');
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31;
}

// "14:03:05" into `t`'s time.
bool readTime(std::string_view text, LocalDateTime& t) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
        if (!isDigit(text[i])) return false;
    }
    t.hour = (text[0] - '0') * 10 + (text[1] - '0');
    t.minute = (text[3] - '0') * 10 + (text[4] - '0');
    t.second = (text[6] - '0') * 10 + (text[7] - '0');
    return t.hour < 24 && t.minute < 60 && t.second <= 60;
}

// "0012.34 at 2026-12-13 14:03:12".
bool readEnded(std::string_view text, JournalReader::OpenRun& run) {
    const std::size_t at = text.find(" at ");
    if (at == std::string_view::npos) return false;
    const std::optional<long long> hundredths = Record::hundredthsOf(text.substr(0, at));
    const std::string_view when = text.substr(at + 4);
    LocalDateTime t;
    if (!hundredths || when.size() != 19 || when[10] != ' ' || !readDate(when.substr(0, 10), t) ||
        !readTime(when.substr(11), t)) {
        return false;
    }
    run.endedElapsed = hundredths;
    run.endedAt = t;
    return true;
}

}  // namespace

JournalReader::Result JournalReader::read(std::string_view bytes) {
    Result result;
    if (bytes.size() > kMaxBytes) {
        result.verdict = Verdict::TooLarge;
        return result;
    }
    // The whole lines; a last one without its line end is torn and left out.
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find(kLineBreak);
        if (end == std::string_view::npos) break;
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + kLineBreak.size());
    }
    for (std::string_view line : lines) {
        for (char c : line) {
            if (c == '\r' || c == '\n' || c == '\0') return result;
        }
    }
    if (lines.size() < 3 || lines[0] != kHeadTitle || !startsWith(lines[1], kHeadDate) ||
        !startsWith(lines[2], kHeadStarted) ||
        !readDate(lines[1].substr(kHeadDate.size()), result.run.sessionStart) ||
        !readTime(lines[2].substr(kHeadStarted.size()), result.run.sessionStart)) {
        return result;
    }

    OpenRun run;
    run.sessionStart = result.run.sessionStart;
    bool running = false;
    bool afterStopp = false;  // an empty line may follow
    bool afterStart = false;  // a start note may follow
    bool ended = false;       // the session's end line came: only "Continued in" may follow
    bool continuedIn = false;
    bool continuedFrom = false;  // the run's note says it came from an earlier session
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const bool mayNote = afterStart;
        const bool mayBeEmpty = afterStopp;
        afterStart = false;
        afterStopp = false;
        if (continuedIn) return result;  // nothing follows it
        if (line.empty()) {
            if (!mayBeEmpty) return result;
            continue;
        }
        if (line.front() == '#') {
            if (startsWith(line, RunNote::kContinuedInPrefix)) {
                if (!running) return result;
                continuedIn = true;
            } else if (ended) {
                return result;
            } else if (startsWith(line, RunNote::kStartPrefix)) {
                if (!mayNote || run.start) return result;
                run.start = RunNote::parseStart(line);
                if (!run.start) return result;
                afterStart = true;  // a "Continued from" line may follow
            } else if (startsWith(line, RunNote::kContinuedFromPrefix)) {
                if (!mayNote || continuedFrom) return result;
                continuedFrom = true;
            } else if (startsWith(line, kEndedPrefix)) {
                if (!running || !readEnded(line.substr(kEndedPrefix.size()), run)) return result;
                ended = true;
            } else {
                return result;  // a line this version does not know
            }
            continue;
        }
        if (ended) return result;
        std::optional<Record> record = Record::fromLine(line);
        if (!record || !record->hundredths) return result;
        result.recorded = true;
        switch (record->kind) {
            case RecordKind::Start:
                if (running || *record->hundredths != 0) return result;
                running = true;
                run = OpenRun{};
                run.sessionStart = result.run.sessionStart;
                continuedFrom = false;
                afterStart = true;
                break;
            case RecordKind::ZwischenZeit:
                if (!running) return result;
                break;
            case RecordKind::Stopp:
                if (!running) return result;
                running = false;
                afterStopp = true;
                break;
        }
        run.records.push_back(std::move(*record));
    }
    if (continuedIn) {
        result.verdict = Verdict::Continued;
    } else if (running) {
        result.verdict = Verdict::RunOn;
        result.run = std::move(run);
    } else {
        result.verdict = Verdict::NoRunOn;
    }
    return result;
}

}  // namespace tavimor
