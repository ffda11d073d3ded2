#pragma once

#include <chrono>
#include <string>

#include "journal/SessionLock.h"
#include "settings/RemoteCommand.h"

namespace tavimor {

// Two commands that may open a window (--start or --continue with none open) given at the same
// moment must not open two windows. Each waits for this lock, a SessionLock on a file of the
// user's ("tavimor-start.lock" in the journal's default folder), before it looks for an open
// window, and holds it until a window it opens can be reached: the next command then finds that
// window and sends it the command instead. A lock that cannot be had within kWait (a window
// slow to come up) or at all (no folder) leaves the race unguarded, as before.
namespace StartGate {

inline constexpr std::chrono::milliseconds kWait{5000};

// Whether the command opens a window where none is open.
constexpr bool mayOpenWindow(RemoteCommand command) {
    return command == RemoteCommand::Start || command == RemoteCommand::Continue;
}

// The lock file's path: in `folder` (made if missing), the journal's default folder when empty.
std::string path(const std::string& folder = {});

// Takes the lock on `path`, trying every few milliseconds for up to `wait`; held() tells
// whether it was taken.
SessionLock enter(const std::string& path, std::chrono::milliseconds wait = kWait);

}  // namespace StartGate

}  // namespace tavimor
