#include "journal/SessionLock.h"

#include <windows.h>

#include "WideText.h"

namespace tavimor {

SessionLock::Handle SessionLock::lock(const std::string& path, bool make, bool& busy) {
    busy = false;
    // Shared for reading, writing and deleting: the lock, not the sharing, keeps it.
    HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              make ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kNone;
    OVERLAPPED at{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        busy = GetLastError() == ERROR_LOCK_VIOLATION;
        CloseHandle(file);
        return kNone;
    }
    return reinterpret_cast<Handle>(file);
}

void SessionLock::unlock(Handle handle) {
    // Closing the handle lets its lock go.
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

void SessionLock::removeFile(const std::string& path) { DeleteFileW(toWide(path).c_str()); }

}  // namespace tavimor
