/*
 * Holds at most one locked handle with its path and lets it go exactly once. A move hands the
 * handle over and leaves the source at kNone, so a moved-from lock's destructor does nothing. take
 * makes the file through the platform's lock(), while heldElsewhere only probes an existing one.
 */
#include "journal/SessionLock.h"

#include <utility>

namespace tavimor {

SessionLock::SessionLock(SessionLock&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), path_(std::move(other.path_)) {}

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept {
    if (this != &other) {
        // The lock held before is let go first, or its handle would stay open with nothing left to
        // close it.
        if (handle_ != kNone) unlock(handle_);
        handle_ = std::exchange(other.handle_, kNone);
        path_ = std::move(other.path_);
    }
    return *this;
}

SessionLock::~SessionLock() {
    if (handle_ != kNone) unlock(handle_);
}

SessionLock SessionLock::take(const std::string& path) {
    SessionLock taken;
    bool busy = false;
    taken.handle_ = lock(path, true, busy);
    if (taken.handle_ != kNone) taken.path_ = path;
    return taken;
}

bool SessionLock::heldElsewhere(const std::string& path) {
    bool busy = false;
    const Handle handle = lock(path, false, busy);
    // A probe that got the lock shows nobody else holds it, so it is let go at once and busy stays
    // false.
    if (handle != kNone) unlock(handle);
    return busy;
}

void SessionLock::releaseAndRemove() {
    if (handle_ == kNone) return;
    // Removed while still held, so that no other session takes a file about to go.
    removeFile(path_);
    unlock(std::exchange(handle_, kNone));
}

}  // namespace tavimor
