#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace tavimor {

// Work handed to the window's thread from any other (the journal's reports, the end of the look
// for a run). post() queues a piece and asks the window, through `wake`, to call deliver() on
// its own thread soon; deliver() runs what is queued, in the order posted. A wake that comes
// after the pieces were delivered finds nothing and does nothing.
//
// Each window wakes its thread its own way (a queued call in Qt, a posted message on
// Windows); what runs then, and in which order, is the same for both.
class Mailbox {
public:
    using Wake = std::function<void()>;

    explicit Mailbox(Wake wake = {}) : wake_(std::move(wake)) {}
    void setWake(Wake wake) {
        const std::lock_guard<std::mutex> lock(mutex_);
        wake_ = std::move(wake);
    }

    // Any thread.
    void post(std::function<void()> work) {
        Wake wake;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queued_.push_back(std::move(work));
            wake = wake_;
        }
        if (wake) wake();
    }

    // The window's thread.
    void deliver() {
        std::vector<std::function<void()>> work;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            work.swap(queued_);
        }
        for (const std::function<void()>& piece : work) piece();
    }

private:
    std::mutex mutex_;
    Wake wake_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace tavimor
