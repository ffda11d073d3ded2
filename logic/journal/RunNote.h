#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "time/WallInstant.h"

namespace tavimor {

// The "#" lines a journal keeps for a later session that continues a run; never the log's.
//
// After each START line, how the run's start can be found again:
//
//     # Run started: 2026-12-13 14:03:00.250000 +01:00, monotonic 3723.000000000, boot <id>
//
// the local date and time of the start with its offset from UTC (so that a change of
// daylight-saving time or time zone in between counts right), the machine's monotonic clock
// then in seconds, and the identity of the machine's boot (within the same boot the monotonic
// clock counts the run exactly). In the journal of the session that continued a run, after the
// run's START line, that same line again and
//
//     # Continued from tavimor-20261213-140300.log
//
// and at the end of the journal the run was continued from:
//
//     # Continued in tavimor-20261213-150000.log
//
// (Their words are JournalWords'.)
namespace RunNote {

struct Start {
    WallInstant wall;
    std::chrono::nanoseconds monotonic{0};
    std::string boot;  // no blanks, no commas; may be empty where none could be told
};

// The lines, CR LF ended.
std::string startLine(const Start& start);
std::string continuedFromLine(std::string_view journalName);
std::string continuedInLine(std::string_view journalName);

// A start line's fields (without its line end); none unless it is one, exactly as written.
std::optional<Start> parseStart(std::string_view line);

}  // namespace RunNote

}  // namespace tavimor
