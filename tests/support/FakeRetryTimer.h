#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "journal/RetryTimer.h"

namespace tavimor {

// A retry timer whose interval passes only when the test says (pass()), so that a test sees
// each try the journal's thread makes on its own, and how the thread waits (waitKind()). It
// waits for the thread where it must, never for a length of time; a thread that never comes
// to wait ends the test's wait after a minute, as a failure.
class FakeRetryTimer final : public RetryTimer {
public:
    enum class Kind { Timed, Untimed, None };

    bool wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
              std::optional<std::chrono::milliseconds> interval,
              const std::function<bool()>& asked) override {
        {
            const std::lock_guard<std::mutex> own(mutex_);
            kind_ = interval ? Kind::Timed : Kind::Untimed;
            syncerMutex_ = lock.mutex();
            wake_ = &wake;
            ++started_;
        }
        changed_.notify_all();
        // passed_ is written under the syncer's mutex, which this wait holds.
        wake.wait(lock, [&] { return asked() || (interval && passed_); });
        passed_ = false;
        const bool result = asked();
        {
            const std::lock_guard<std::mutex> own(mutex_);
            kind_ = Kind::None;
            ++ended_;
        }
        changed_.notify_all();
        return result;
    }

    // Waits until the thread waits, and tells how: Timed while it has work left for a retry,
    // Untimed while it waits only to be asked; None if it never came to wait.
    Kind waitKind() {
        std::unique_lock<std::mutex> own(mutex_);
        if (!changed_.wait_for(own, std::chrono::minutes(1), [&] { return started_ > ended_; })) {
            return Kind::None;
        }
        return kind_;
    }

    // Lets the interval of the thread's timed wait pass and waits until that wait is over;
    // false (and nothing passes) when the thread waits without an interval.
    bool pass() {
        if (waitKind() != Kind::Timed) return false;
        std::mutex* syncerMutex = nullptr;
        std::condition_variable* wake = nullptr;
        long long waiting = 0;
        {
            const std::lock_guard<std::mutex> own(mutex_);
            syncerMutex = syncerMutex_;
            wake = wake_;
            waiting = started_;
        }
        {
            const std::lock_guard<std::mutex> syncer(*syncerMutex);
            passed_ = true;
        }
        wake->notify_all();
        std::unique_lock<std::mutex> own(mutex_);
        return changed_.wait_for(own, std::chrono::minutes(1), [&] { return ended_ >= waiting; });
    }

private:
    std::mutex mutex_;  // after the syncer's, never before it
    std::condition_variable changed_;
    Kind kind_ = Kind::None;
    std::mutex* syncerMutex_ = nullptr;
    std::condition_variable* wake_ = nullptr;
    long long started_ = 0;
    long long ended_ = 0;
    bool passed_ = false;  // under the syncer's mutex
};

}  // namespace tavimor
