#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace tavimor {

// How the journal's thread (FileSyncer) waits for its next run: until it is asked for one, or,
// while work is left undone, until the retry interval has passed. An interface so that tests
// can let the interval pass when they choose, and see how the thread waits; system() waits on
// the steady clock.
class RetryTimer {
public:
    virtual ~RetryTimer() = default;

    // Called with `lock` held on the mutex that `wake` is notified under: waits until
    // `asked()` is true or, given an `interval`, until that long has passed. Returns asked().
    virtual bool wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                      std::optional<std::chrono::milliseconds> interval,
                      const std::function<bool()>& asked) = 0;

    // The real wait.
    static RetryTimer& system();
};

}  // namespace tavimor
