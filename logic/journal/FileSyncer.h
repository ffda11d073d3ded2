#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "journal/RetryTimer.h"

namespace tavimor {

// The journal's own thread: it does the journal's disk work (forcing appended bytes onto the
// disk, putting the file right again after a failure), so that a press only hands its bytes
// to the system, which already keeps them over a killed program, and never waits for the
// disk. The work runs when asked; while a run leaves work undone it runs again every `retry`
// (or sooner when asked); otherwise the thread sleeps. Requests that come while the work runs
// are served by one more run. The waits go through a RetryTimer, which tests can fake.
class FileSyncer {
public:
    // `work` does what can be done now and returns whether some is left for a later run.
    FileSyncer(std::function<bool()> work, std::chrono::milliseconds retry, RetryTimer& timer);
    ~FileSyncer();  // one last run, then the thread ends

    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // Asks for a run; returns at once.
    void request();

    // Asks for a run and waits until it is done.
    void flush();

private:
    void stop();  // the next run is the last, undone work or not
    void run();

    const std::function<bool()> work_;
    const std::chrono::milliseconds retry_;
    RetryTimer& timer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    unsigned long long requested_ = 0;  // requests so far
    unsigned long long served_ = 0;     // requests served by a finished run
    bool undone_ = false;               // the last run left work for later
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is set up
};

}  // namespace tavimor
