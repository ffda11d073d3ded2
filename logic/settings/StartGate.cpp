/*
 * Finds where the start lock file lives and takes a SessionLock on it. enter() retries every 10 ms
 * until the lock is held, the file turns out not to exist, or the wait runs out.
 */
#include "settings/StartGate.h"

#include <thread>

#include "journal/JournalFileSystem.h"

namespace tavimor {

std::string StartGate::path(const std::string& folder) {
    const std::string place = folder.empty() ? JournalFileSystem::defaultFolder() : folder;
    // No folder, or a true result from makeFolder, gives an empty path.
    if (place.empty() || JournalFileSystem::makeFolder(place)) return {};
    return JournalFileSystem::join(place, "tavimor-start.lock");
}

SessionLock StartGate::enter(const std::string& path, std::chrono::milliseconds wait) {
    // An empty path returns a default SessionLock at once, with no attempt to lock.
    if (path.empty()) return {};
    constexpr std::chrono::milliseconds kStep{10};
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        SessionLock lock = SessionLock::take(path);
        // Held, or no file could be made there: no use waiting.
        if (lock.held() || !JournalFileSystem::exists(path) ||
            std::chrono::steady_clock::now() >= until) {
            return lock;
        }
        std::this_thread::sleep_for(kStep);
    }
}

}  // namespace tavimor
