#pragma once

#include <chrono>

namespace tavimor {

// When the window's notice may be announced to screen readers: a screen reader cuts off what
// it is saying for a new announcement, so a notice that comes right after a new record waits
// until the record's announcement has had time to be heard. The same for every window.
namespace AnnouncementPacing {

// About how long a screen reader takes to say a record line ("0005.50 ZWISCHEN 14:03:05") at
// its usual rate.
inline constexpr std::chrono::milliseconds kRecordHeard{2000};

// How long a notice's announcement waits, `sinceRecord` after the last record's announcement
// (none where no record was announced).
constexpr std::chrono::milliseconds waitAfterRecord(std::chrono::milliseconds sinceRecord) {
    return sinceRecord < kRecordHeard ? kRecordHeard - sinceRecord : std::chrono::milliseconds{0};
}

}  // namespace AnnouncementPacing

}  // namespace tavimor
