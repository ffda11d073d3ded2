#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Record.h"
#include "journal/RunNote.h"
#include "time/LocalDateTime.h"

namespace tavimor {

// Reads a session's journal file back, for the run still on at its end: the run a later
// session may continue.
//
// The file must be one this program writes: its head of three "#" lines, then the log's record
// lines in the order made, an empty line after each STOPP, and only the "#" lines it knows
// (SessionEnd's "Ended while running", RunNote's; their words are JournalWords'). A torn last line
// (a power cut in the middle of a write: no line end) is ignored and the file read from the whole
// lines before it. A file larger than kMaxBytes, one not in this form (edited by hand, from a newer
// version that keeps other lines, or not a journal at all) is refused: it offers nothing.
namespace JournalReader {

// Larger files are not read: eight hours of a record a second come to about 1 MB.
inline constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

enum class Verdict {
    RunOn,        // a run is still on at the end and was not continued: `run` is it
    NoRunOn,      // every run ended, or none began
    Continued,    // its run was continued by a later session ("# Continued in")
    NotAJournal,  // not this program's journal, edited by hand, or from a newer version
    TooLarge,     // larger than kMaxBytes
};

struct OpenRun {
    std::vector<Record> records;          // the run's records, its START first, oldest first
    std::optional<RunNote::Start> start;  // the START's note; none in a journal of old
    LocalDateTime sessionStart;           // the head's date and time
    // Where the session ended while the run was on ("# Ended while running"): the run's
    // elapsed time then, in hundredths, and the local date and time.
    std::optional<long long> endedElapsed;
    std::optional<LocalDateTime> endedAt;
};

struct Result {
    Verdict verdict = Verdict::NotAJournal;
    bool recorded = false;  // whether the file holds any record
    OpenRun run;            // for RunOn
};

Result read(std::string_view bytes);

}  // namespace JournalReader

}  // namespace tavimor
