/*
 * Locks with flock on a file opened read and write. The descriptor is the handle, and closing it
 * lets the lock go.
 */
#include "journal/SessionLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tavimor {

SessionLock::Handle SessionLock::lock(const std::string& path, bool make, bool& busy) {
    busy = false;
    const int flags = O_RDWR | O_CLOEXEC | O_NOCTTY | (make ? O_CREAT : 0);
    // Without make, a missing file fails here and busy stays false.
    const int file = ::open(path.c_str(), flags, 0600);
    if (file < 0) return kNone;
    int result = 0;
    do {
        // LOCK_NB turns any other holder into a failure instead of a wait; an interrupting signal
        // only retries.
        result = ::flock(file, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Only EWOULDBLOCK counts as held by another; other flock failures leave busy false.
        busy = errno == EWOULDBLOCK;
        ::close(file);
        return kNone;
    }
    return file;
}

void SessionLock::unlock(Handle handle) { ::close(static_cast<int>(handle)); }

void SessionLock::removeFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace tavimor
