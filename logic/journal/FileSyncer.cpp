#include "journal/FileSyncer.h"

#include <utility>

namespace tavimor {

FileSyncer::FileSyncer(JournalFileSystem::Handle file, std::function<void(std::error_code)> onError)
    : file_(file), onError_(std::move(onError)), thread_(&FileSyncer::run, this) {}

FileSyncer::~FileSyncer() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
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
    done_.wait(lock, [&] { return synced_ >= wanted || failed_; });
}

void FileSyncer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || requested_ > synced_; });
        if (requested_ > synced_ && !failed_) {
            const unsigned long long serving = requested_;
            lock.unlock();
            const std::error_code error = JournalFileSystem::sync(file_);
            lock.lock();
            if (error) {
                failed_ = true;
                lock.unlock();
                onError_(error);
                lock.lock();
            } else {
                synced_ = serving;
            }
            done_.notify_all();
            continue;
        }
        if (failed_) synced_ = requested_;
        if (stopping_) return;
    }
}

}  // namespace tavimor
