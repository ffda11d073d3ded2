#pragma once

#include <optional>
#include <string>

#include "core/Clock.h"
#include "core/RecordKinds.h"

namespace tavimor {

// One record of the log, as the stopwatch made it: what every reader of the records (the
// journal, the CSV export, the bus, the taskbar) takes instead of reading the log's text.
//
// `line()` is the record's line exactly as the log shows it, without its line end; the log
// gains `logPiece()` in front, the journal `journalLines()` at its end.
struct Record {
    RecordKind kind = RecordKind::Start;
    int run = 0;              // the session's run it belongs to, counted from 1 (set by Records)
    std::string elapsedText;  // "0012.34", in the log's picture
    std::string timeOfDay;    // as the log shows it
    // The elapsed time in hundredths, as the log shows it; none where the picture is "----.--".
    std::optional<long long> hundredths;
    ClockReading reading;    // the clock reading it was made at; a START's is the run's start
    bool continued = false;  // put back from an earlier session's journal (Form1::ContinueRun)

    std::string line() const;
    // What the log gains in front: the line and its end, and a STOPP's empty line above it.
    std::string logPiece() const;
    // The same lines in the order made, as the journal keeps them.
    std::string journalLines() const;

    // A record from its line, as Form1 writes it; none for any other line.
    static std::optional<Record> fromLine(std::string_view line);
    // Hundredths of an elapsed text in the log's picture: an optional minus, digits, the
    // decimal separator (any bytes but digits) and two digits.
    static std::optional<long long> hundredthsOf(std::string_view text);
};

}  // namespace tavimor
