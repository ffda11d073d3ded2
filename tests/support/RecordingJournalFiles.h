#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "journal/JournalFiles.h"

namespace tavimor {

// One step on the disk, as RecordingJournalFiles saw it, or a mark the test put between them.
struct DiskStep {
    enum class Kind {
        create,          // `path` names a new, empty file `file`
        append,          // `bytes` go to the end of `file`
        sync,            // `file` is forced onto the disk (`failed`: it was not)
        rename,          // `path` takes the name `to` (`durable`: written through)
        syncFolder,      // the folder's entries are forced onto the disk
        remove,          // `path` is removed
        removedByOther,  // another program removed `path`: what it held need not be kept
        reported,        // the journal has reported its first `lines` lines on the disk
    };
    Kind kind = Kind::create;
    std::string path;
    std::string to;
    int file = 0;
    std::string bytes;
    bool durable = false;
    bool failed = false;
    std::size_t lines = 0;
};

// The journal's file calls on an in-memory folder, each logged as a DiskStep with its bytes,
// so that CrashStates can rebuild what the disk held at each step. Its rename either writes
// through, as on Windows, or needs a folder sync after it, as on POSIX. Faults on demand: the
// next syncs fail with EIO (nothing forced), the next appends fail with ENOSPC (nothing
// written), the next folder syncs fail with EIO.
class RecordingJournalFiles final : public JournalFiles {
public:
    explicit RecordingJournalFiles(bool renameWritesThrough)
        : renameWritesThrough_(renameWritesThrough) {}

    std::atomic<int> failSyncs{0};
    std::atomic<int> failAppends{0};
    std::atomic<int> failFolderSyncs{0};

    JournalFileSystem::Handle create(const std::string& path, JournalFileSystem::Creation how,
                                     std::error_code& error) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (how == JournalFileSystem::Creation::exclusive && names_.count(path) != 0) {
            error = std::make_error_code(std::errc::file_exists);
            return JournalFileSystem::kNoFile;
        }
        const int file = ++lastFile_;
        names_[path] = file;
        steps_.push_back(stepOf(DiskStep::Kind::create, path, file));
        error.clear();
        return file;
    }
    std::error_code append(JournalFileSystem::Handle file, std::string_view bytes) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failAppends > 0) {
            --failAppends;
            return std::make_error_code(std::errc::no_space_on_device);
        }
        DiskStep step = stepOf(DiskStep::Kind::append, {}, static_cast<int>(file));
        step.bytes = std::string(bytes);
        steps_.push_back(std::move(step));
        return {};
    }
    std::error_code sync(JournalFileSystem::Handle file) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        DiskStep step = stepOf(DiskStep::Kind::sync, {}, static_cast<int>(file));
        step.failed = failSyncs > 0;
        steps_.push_back(step);
        if (failSyncs > 0) {
            --failSyncs;
            return std::make_error_code(std::errc::io_error);
        }
        return {};
    }
    std::error_code rename(const std::string& from, const std::string& to) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = names_.find(from);
        if (found == names_.end()) {
            return std::make_error_code(std::errc::no_such_file_or_directory);
        }
        names_[to] = found->second;
        names_.erase(from);
        DiskStep step = stepOf(DiskStep::Kind::rename, from);
        step.to = to;
        step.durable = renameWritesThrough_;
        steps_.push_back(step);
        return {};
    }
    bool renameIsDurable() const override { return renameWritesThrough_; }
    std::error_code syncFolder(const std::string& path, JournalFileSystem::Handle) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failFolderSyncs > 0) {
            --failFolderSyncs;
            return std::make_error_code(std::errc::io_error);
        }
        steps_.push_back(stepOf(DiskStep::Kind::syncFolder, path));
        return {};
    }
    bool isAt(JournalFileSystem::Handle file, const std::string& path) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = names_.find(path);
        return found != names_.end() && found->second == static_cast<int>(file);
    }
    std::error_code remove(const std::string& path) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (names_.erase(path) == 0) {
            return std::make_error_code(std::errc::no_such_file_or_directory);
        }
        steps_.push_back(stepOf(DiskStep::Kind::remove, path));
        return {};
    }
    bool exists(const std::string& path) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        return names_.count(path) != 0;
    }
    void close(JournalFileSystem::Handle) override {}

    // Another program removes the file at `path` (the journal's own handle stays valid).
    void removeByOther(const std::string& path) {
        const std::lock_guard<std::mutex> lock(mutex_);
        names_.erase(path);
        steps_.push_back(stepOf(DiskStep::Kind::removedByOther, path));
    }

    // The test notes that the journal has now reported its first `lines` lines on the disk.
    void reported(std::size_t lines) {
        const std::lock_guard<std::mutex> lock(mutex_);
        DiskStep step = stepOf(DiskStep::Kind::reported);
        step.lines = lines;
        steps_.push_back(step);
    }

    std::vector<DiskStep> steps() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return steps_;
    }

private:
    static DiskStep stepOf(DiskStep::Kind kind, const std::string& path = {}, int file = 0) {
        DiskStep step;
        step.kind = kind;
        step.path = path;
        step.file = file;
        return step;
    }

    const bool renameWritesThrough_;
    mutable std::mutex mutex_;
    std::map<std::string, int> names_;
    int lastFile_ = 100;  // handles, never kNoFile
    std::vector<DiskStep> steps_;
};

}  // namespace tavimor
