#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "journal/JournalReader.h"
#include "time/WallInstant.h"

namespace tavimor {

// How long a run read from an earlier session's journal has been on, now: what
// Form1::ContinueRun counts on from.
//
// Within the same boot of the machine (the START's note names this boot), the monotonic clock
// counts it, exactly. After a restart of the machine, or for a START without a note (a journal
// written before notes were kept), the wall clock does, in UTC, so that a change of
// daylight-saving time or time zone in between counts right; the start is then the note's
// date, time and offset, or for a journal of old the end line's date and time less the run's
// elapsed time then, or else the START line's time of day on the session's date (the next day
// when earlier than the session's start), both in the machine's time zone now.
namespace RunContinuation {

struct Now {
    std::chrono::nanoseconds monotonic{0};
    std::string boot;
    WallInstant wall;
};

struct Elapsed {
    std::chrono::nanoseconds value{0};
    bool fromWallClock = false;  // the strip says so
};

// None where no start can be told or the start lies ahead of now.
std::optional<Elapsed> elapsedAt(const JournalReader::OpenRun& run, const Now& now);

// A time of day as a locale may write it ("14:03:00", "2:03:00 PM", "下午 2:03:00"): the
// first three numbers, with "PM"/"pm" or 下午 adding twelve hours before noon and
// "AM"/"am" or 上午 taking twelve off midnight's twelve.
std::optional<LocalDateTime> timeOfDay(std::string_view text, LocalDateTime day);

}  // namespace RunContinuation

}  // namespace tavimor
