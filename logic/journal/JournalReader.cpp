#include "journal/JournalReader.h"

#include <utility>

#include "journal/JournalWords.h"
#include "text/Ascii.h"

namespace tavimor {

namespace {

using namespace JournalWords;
using JournalReader::OpenRun;
using JournalReader::Verdict;

// "2026-12-13" into `t`'s date.
bool readDate(std::string_view text, LocalDateTime& t) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!Ascii::isDigit(text[i])) return false;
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
        if (!Ascii::isDigit(text[i])) return false;
    }
    t.hour = (text[0] - '0') * 10 + (text[1] - '0');
    t.minute = (text[3] - '0') * 10 + (text[4] - '0');
    t.second = (text[6] - '0') * 10 + (text[7] - '0');
    return t.hour < 24 && t.minute < 60 && t.second <= 60;
}

// "0012.34 at 2026-12-13 14:03:12".
bool readEnded(std::string_view text, OpenRun& run) {
    const std::size_t at = text.find(kEndedAt);
    if (at == std::string_view::npos) return false;
    const std::optional<long long> hundredths = Record::hundredthsOf(text.substr(0, at));
    const std::string_view when = text.substr(at + kEndedAt.size());
    LocalDateTime t;
    if (!hundredths || when.size() != 19 || when[10] != ' ' || !readDate(when.substr(0, 10), t) ||
        !readTime(when.substr(11), t)) {
        return false;
    }
    run.endedElapsed = hundredths;
    run.endedAt = t;
    return true;
}

// The whole lines of `bytes`, without their line ends; a last one without its line end is torn
// and left out. None when a line holds a CR, LF or NUL of its own.
std::optional<std::vector<std::string_view>> wholeLines(std::string_view bytes) {
    constexpr std::string_view kStray("\r\n\0", 3);
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find(kLineBreak);
        if (end == std::string_view::npos) break;
        const std::string_view line = bytes.substr(0, end);
        if (line.find_first_of(kStray) != std::string_view::npos) return std::nullopt;
        lines.push_back(line);
        bytes.remove_prefix(end + kLineBreak.size());
    }
    return lines;
}

// The head's three lines: the session's start date and time into `start`.
bool readHead(const std::vector<std::string_view>& lines, LocalDateTime& start) {
    return lines.size() >= 3 && lines[0] == kTitle && lines[1].starts_with(kDatePrefix) &&
           lines[2].starts_with(kStartedPrefix) &&
           readDate(lines[1].substr(kDatePrefix.size()), start) &&
           readTime(lines[2].substr(kStartedPrefix.size()), start);
}

// The lines after the head, one at a time, by their grammar: runs of records (a START, its
// splits, a STOPP and the empty line after it), a START's notes right after it (its start
// line, then where it was continued from), while a run is on the session's end line after the
// last record, and "Continued in" last of all.
class Body {
public:
    explicit Body(const LocalDateTime& sessionStart) : sessionStart_(sessionStart) {
        run_.sessionStart = sessionStart;
    }

    // Takes the next line; false when it breaks the grammar.
    bool take(std::string_view line) {
        const Previous previous = std::exchange(previous_, Previous::Other);
        if (stage_ == Stage::ContinuedIn) return false;  // nothing follows it
        if (line.empty()) return previous == Previous::Stopp;
        if (line.front() == '#') return takeNote(line, previous);
        return stage_ == Stage::Records && takeRecord(line);
    }

    bool recorded() const { return recorded_; }

    Verdict verdict() const {
        if (stage_ == Stage::ContinuedIn) return Verdict::Continued;
        return running_ ? Verdict::RunOn : Verdict::NoRunOn;
    }

    // The run still on at the end, for RunOn.
    OpenRun run() && { return std::move(run_); }

private:
    // The line before, where it lets a note or an empty line follow.
    enum class Previous {
        Other,
        Start,       // a START: its start line or "Continued from" may follow
        RunStarted,  // a START's start line: "Continued from" may follow
        Stopp,       // a STOPP: an empty line may follow
    };
    enum class Stage {
        Records,      // records and their notes
        Ended,        // after the session's end line: only "Continued in" may follow
        ContinuedIn,  // the run was continued elsewhere: nothing may follow
    };

    bool takeNote(std::string_view line, Previous previous) {
        if (line.starts_with(kContinuedInPrefix)) {
            if (!running_) return false;
            stage_ = Stage::ContinuedIn;
            return true;
        }
        if (stage_ == Stage::Ended) return false;
        if (line.starts_with(kRunStartedPrefix)) {
            if (previous != Previous::Start) return false;
            run_.start = RunNote::parseStart(line);
            previous_ = Previous::RunStarted;
            return run_.start.has_value();
        }
        if (line.starts_with(kContinuedFromPrefix)) {
            return previous == Previous::Start || previous == Previous::RunStarted;
        }
        if (line.starts_with(kEndedPrefix)) {
            if (!running_ || !readEnded(line.substr(kEndedPrefix.size()), run_)) return false;
            stage_ = Stage::Ended;
            return true;
        }
        return false;  // a line this version does not know
    }

    bool takeRecord(std::string_view line) {
        std::optional<Record> record = Record::fromLine(line);
        if (!record || !record->hundredths) return false;
        recorded_ = true;
        switch (record->kind) {
            case RecordKind::Start:
                if (running_ || *record->hundredths != 0) return false;
                running_ = true;
                run_ = OpenRun{};
                run_.sessionStart = sessionStart_;
                previous_ = Previous::Start;
                break;
            case RecordKind::ZwischenZeit:
                if (!running_) return false;
                break;
            case RecordKind::Stopp:
                if (!running_) return false;
                running_ = false;
                previous_ = Previous::Stopp;
                break;
        }
        run_.records.push_back(std::move(*record));
        return true;
    }

    LocalDateTime sessionStart_;
    OpenRun run_;  // the last run begun
    bool running_ = false;
    bool recorded_ = false;
    Previous previous_ = Previous::Other;
    Stage stage_ = Stage::Records;
};

}  // namespace

JournalReader::Result JournalReader::read(std::string_view bytes) {
    Result result;
    if (bytes.size() > kMaxBytes) {
        result.verdict = Verdict::TooLarge;
        return result;
    }
    const std::optional<std::vector<std::string_view>> lines = wholeLines(bytes);
    if (!lines || !readHead(*lines, result.run.sessionStart)) return result;

    Body body(result.run.sessionStart);
    std::size_t taken = 3;
    while (taken < lines->size() && body.take((*lines)[taken])) ++taken;
    result.recorded = body.recorded();
    if (taken < lines->size()) return result;  // refused: not a journal
    result.verdict = body.verdict();
    if (result.verdict == Verdict::RunOn) result.run = std::move(body).run();
    return result;
}

}  // namespace tavimor
