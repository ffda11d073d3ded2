/*
 * Counts how long an earlier session's open run has lasted: by the monotonic clock within the same
 * boot, otherwise by UTC wall time. elapsedAt picks the clock. For a journal with no start note,
 * startOfOld finds a start in UTC microseconds, either from the end line or from the first
 * record's time of day, which timeOfDay reads. sinceUtc then turns that start into a duration and
 * refuses any start that lies after now.
 */
#include "journal/RunContinuation.h"

#include <vector>

namespace tavimor {

namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

std::optional<nanoseconds> sinceUtc(std::int64_t startMicros, const RunContinuation::Now& now) {
    const std::int64_t passed = now.wall.utcMicroseconds - startMicros;
    // A start later than now gives no duration rather than a negative one.
    if (passed < 0) return std::nullopt;
    return std::chrono::duration_cast<nanoseconds>(microseconds(passed));
}

// The start in the machine's time zone now, from a journal that kept no note.
std::optional<std::int64_t> startOfOld(const JournalReader::OpenRun& run) {
    if (run.endedAt && run.endedElapsed) {
        const std::optional<WallInstant> end = WallInstant::fromMachineLocal(*run.endedAt);
        if (!end) return std::nullopt;
        // The product shows endedElapsed counts hundredths of a second, as the log's 0012.34 does:
        // 1234 times 10000 is 12340000 µs, so the start is 12.34 s before the end line's instant.
        return end->utcMicroseconds - *run.endedElapsed * 10000;
    }
    if (run.records.empty()) return std::nullopt;
    std::optional<LocalDateTime> start =
        RunContinuation::timeOfDay(run.records.front().timeOfDay, run.sessionStart);
    if (!start) return std::nullopt;
    std::optional<WallInstant> instant = WallInstant::fromMachineLocal(*start);
    if (!instant) return std::nullopt;
    const LocalDateTime& s = run.sessionStart;
    // Compares seconds since midnight. A first record at 00:10:00 in a session started at 23:50:00
    // is 600 against 85800, so the start moves to the next day.
    if (start->hour * 3600 + start->minute * 60 + start->second <
        s.hour * 3600 + s.minute * 60 + s.second) {
        instant->utcMicroseconds += 86400LL * 1000000;  // the run began after midnight
    }
    return instant->utcMicroseconds;
}

}  // namespace

std::optional<RunContinuation::Elapsed> RunContinuation::elapsedAt(
    const JournalReader::OpenRun& run, const Now& now) {
    if (run.start) {
        const RunNote::Start& start = *run.start;
        // The monotonic reading counts only when the boot is named and equal to now's and the
        // clock has not gone back; an empty boot never matches.
        if (!start.boot.empty() && start.boot == now.boot && now.monotonic >= start.monotonic) {
            return Elapsed{now.monotonic - start.monotonic, false};
        }
        // Otherwise the note's wall start is used, in UTC, and the result is flagged as wall-clock
        // counting.
        if (const auto passed = sinceUtc(start.wall.utcMicroseconds, now)) {
            return Elapsed{*passed, true};
        }
        return std::nullopt;
    }
    const std::optional<std::int64_t> start = startOfOld(run);
    if (!start) return std::nullopt;
    if (const auto passed = sinceUtc(*start, now)) return Elapsed{*passed, true};
    return std::nullopt;
}

std::optional<LocalDateTime> RunContinuation::timeOfDay(std::string_view text, LocalDateTime day) {
    std::vector<int> numbers;
    // Collects at most three numbers of up to three digits each, skipping every other character,
    // so "1234" reads as 123 then 4.
    for (std::size_t i = 0; i < text.size() && numbers.size() < 3;) {
        if (text[i] >= '0' && text[i] <= '9') {
            int value = 0;
            std::size_t digits = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 3) {
                value = value * 10 + (text[i] - '0');
                ++i;
                ++digits;
            }
            numbers.push_back(value);
        } else {
            ++i;
        }
    }
    // A second of 60 allows a leap second. Hours above 23 are refused before the AM/PM markers are
    // looked at.
    if (numbers.size() < 3 || numbers[0] > 23 || numbers[1] > 59 || numbers[2] > 60) {
        return std::nullopt;
    }
    int hour = numbers[0];
    const bool pm = text.find("PM") != std::string_view::npos ||
                    text.find("pm") != std::string_view::npos ||
                    text.find("\xe4\xb8\x8b\xe5\x8d\x88") != std::string_view::npos;
    const bool am = text.find("AM") != std::string_view::npos ||
                    text.find("am") != std::string_view::npos ||
                    text.find("\xe4\xb8\x8a\xe5\x8d\x88") != std::string_view::npos;
    // The markers are found anywhere in the text: "2:03:00 PM" gives 14 and "12:05:00 AM" gives 0.
    if (pm && hour < 12) hour += 12;
    if (am && hour == 12) hour = 0;
    day.hour = hour;
    day.minute = numbers[1];
    day.second = numbers[2];
    return day;
}

}  // namespace tavimor
