#pragma once

#include <string_view>

namespace tavimor {

// The journal file's own words, written by Journal, SessionEnd and RunNote and read back by
// JournalReader: the head, the session's end line, the run notes and the line end. Between the
// head and the end lines, the log's record lines as the log shows them:
//
//     # Tavimor journal
//     # Date: 2026-12-13
//     # Started: 14:03:00
//     0000.00        START     14:03:00
//     # Run started: ...                       (see RunNote)
//     # Continued from <journal>               (see RunNote)
//     ...
//     # Ended while running: 0012.34 at 2026-12-13 14:03:12    (see SessionEnd)
//     # Continued in <journal>                 (see RunNote)
namespace JournalWords {

// Every line, the last included, ends with it.
inline constexpr std::string_view kLineBreak = "\r\n";

// The head: the title, then the session's start date and time.
inline constexpr std::string_view kTitle = "# Tavimor journal";
inline constexpr std::string_view kDatePrefix = "# Date: ";
inline constexpr std::string_view kStartedPrefix = "# Started: ";

// The end of a session that ended while a run was on: the run's elapsed time, then the date
// and time.
inline constexpr std::string_view kEndedPrefix = "# Ended while running: ";
inline constexpr std::string_view kEndedAt = " at ";

// The run notes.
inline constexpr std::string_view kRunStartedPrefix = "# Run started: ";
inline constexpr std::string_view kContinuedFromPrefix = "# Continued from ";
inline constexpr std::string_view kContinuedInPrefix = "# Continued in ";

}  // namespace JournalWords

}  // namespace tavimor
