/*
 * Gives the real RetryTimer as one static instance that waits on the condition variable itself,
 * with no time limit when no interval is given.
 */
#include "journal/RetryTimer.h"

namespace tavimor {

namespace {

class SystemRetryTimer final : public RetryTimer {
public:
    bool wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
              std::optional<std::chrono::milliseconds> interval,
              const std::function<bool()>& asked) override {
        if (!interval) {
            wake.wait(lock, asked);
            return true;
        }
        // wait_for returns asked() when the wait ends, so a timeout with nothing asked gives
        // false.
        return wake.wait_for(lock, *interval, asked);
    }
};

}  // namespace

RetryTimer& RetryTimer::system() {
    static SystemRetryTimer timer;
    return timer;
}

}  // namespace tavimor
