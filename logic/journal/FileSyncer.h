#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "journal/JournalFileSystem.h"

namespace tavimor {

// Forces a file's appended bytes onto the disk on a thread of its own, so that the caller
// only hands its bytes to the system (which already keeps them over a killed program) and
// does not wait for the disk. Requests that come while a sync runs are served by one more.
class FileSyncer {
public:
    // `onError` is called on the syncer's thread when a sync fails; no sync follows it.
    FileSyncer(JournalFileSystem::Handle file, std::function<void(std::error_code)> onError);
    ~FileSyncer();  // serves the last request, then ends the thread

    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // Asks for a sync of everything appended so far; returns at once.
    void request();

    // Waits until everything appended before the call is on the disk (or a sync failed).
    void flush();

private:
    void run();

    const JournalFileSystem::Handle file_;
    const std::function<void(std::error_code)> onError_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    unsigned long long requested_ = 0;  // requests so far
    unsigned long long synced_ = 0;     // requests served by a finished sync
    bool failed_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is set up
};

}  // namespace tavimor
