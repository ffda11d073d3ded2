/*
 * Runs the work on one thread of its own, driven by two counters under one mutex. Each request
 * raises requested_, and a run serves every request counted when it starts by setting served_ to
 * that count. flush waits on done_ for its own number, and stop is a last request after which the
 * thread returns.
 */
#include "journal/FileSyncer.h"

#include <optional>
#include <utility>

namespace tavimor {

FileSyncer::FileSyncer(std::function<bool()> work, std::chrono::milliseconds retry,
                       RetryTimer& timer)
    : work_(std::move(work)), retry_(retry), timer_(timer), thread_(&FileSyncer::run, this) {}

FileSyncer::~FileSyncer() {
    stop();
    thread_.join();
}

void FileSyncer::request() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++requested_;
    }
    wake_.notify_one();
}

void FileSyncer::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned long long wanted = ++requested_;
    wake_.notify_one();
    // A run that began before this request took an older count, so its end does not wake this
    // wait; only a run started afterwards does.
    done_.wait(lock, [&] { return served_ >= wanted; });
}

void FileSyncer::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        ++requested_;
    }
    wake_.notify_one();
}

void FileSyncer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (requested_ > served_) {
            // A request that comes while the work runs stays above `serving`, so the loop runs the
            // work once more.
            const unsigned long long serving = requested_;
            const bool last = stopping_;
            lock.unlock();
            const bool undone = work_();
            lock.lock();
            served_ = serving;
            undone_ = undone;
            done_.notify_all();
            if (last) return;
            continue;
        }
        const auto interval = undone_ ? std::optional(retry_) : std::nullopt;
        // With no work left there is no interval, and the wait lasts until a request. A timeout is
        // counted as a request, so the next pass runs the work again.
        if (!timer_.wait(lock, wake_, interval, [&] { return requested_ > served_; })) {
            ++requested_;  // time for another try
        }
    }
}

}  // namespace tavimor
