#pragma once

#include <cstdint>
#include <string>

namespace tavimor {

// An advisory lock on a small file beside a session's journal ("<journal>.lock"): flock on
// Linux, LockFileEx on Windows. Each session holds its own while its program runs, so that a
// later session can tell a journal whose program still runs (never offered) from one whose
// program ended in any way, a crash and a power cut included: the system lets go of a dead
// process's lock. A session about to continue an earlier session's run takes that session's
// lock too, so that of two windows only one continues it.
//
// The lock is the system's, not the file's: a file left behind by a killed program is taken
// again at once. Locks of one process also exclude each other (each is its own open file).
class SessionLock {
public:
    SessionLock() = default;
    SessionLock(SessionLock&& other) noexcept;
    SessionLock& operator=(SessionLock&& other) noexcept;
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;
    // Lets the lock go; the file stays.
    ~SessionLock();

    // The lock file of a journal file.
    static std::string pathFor(const std::string& journalPath) { return journalPath + ".lock"; }

    // Takes the lock on `path` without waiting, making the file if missing: held() tells
    // whether it was taken (not when another holds it, or the file cannot be made).
    static SessionLock take(const std::string& path);
    // Whether another holds the lock on `path` now; false where no file is there.
    static bool heldElsewhere(const std::string& path);

    bool held() const { return handle_ != kNone; }
    // Removes the lock file and lets the lock go: the end of a session.
    void releaseAndRemove();

private:
    using Handle = std::intptr_t;
    static constexpr Handle kNone = -1;

    // The platform's part: open (making the file when `make`) and lock, or kNone.
    static Handle lock(const std::string& path, bool make, bool& busy);
    static void unlock(Handle handle);
    static void removeFile(const std::string& path);

    Handle handle_ = kNone;
    std::string path_;
};

}  // namespace tavimor
