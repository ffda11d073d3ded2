#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <system_error>

#include "journal/JournalFiles.h"

namespace tavimor {

// The real file system's journal calls, with faults switched on and off by the test: a full
// disk (every write fails with ENOSPC, having written nothing), failing syncs (EIO, nothing
// forced), and short writes (half the bytes written, then ENOSPC, with the half left in
// place: the worst a short write can leave when even taking it back fails). A rewrite fails
// as its write or sync would. It counts the calls made, from any thread.
class FaultyJournalFiles final : public JournalFiles {
public:
    std::atomic<bool> diskFull{false};
    std::atomic<bool> syncsFail{false};
    std::atomic<int> shortWrites{0};  // the next this many writes are short

    std::atomic<int> appends{0};
    std::atomic<int> syncs{0};
    std::atomic<int> rewrites{0};

    JournalFileSystem::Handle createNew(const std::string& path, std::error_code& error) override {
        return real().createNew(path, error);
    }
    std::error_code append(JournalFileSystem::Handle file, std::string_view bytes) override {
        ++appends;
        if (diskFull) return std::make_error_code(std::errc::no_space_on_device);
        if (shortWrites > 0) {
            --shortWrites;
            (void)real().append(file, bytes.substr(0, bytes.size() / 2));
            return std::make_error_code(std::errc::no_space_on_device);
        }
        return real().append(file, bytes);
    }
    std::error_code sync(JournalFileSystem::Handle file) override {
        ++syncs;
        if (syncsFail) return std::make_error_code(std::errc::io_error);
        return real().sync(file);
    }
    bool isAt(JournalFileSystem::Handle file, const std::string& path) override {
        return real().isAt(file, path);
    }
    JournalFileSystem::Handle replaceWith(const std::string& path, std::string_view bytes,
                                          std::error_code& error) override {
        ++rewrites;
        if (diskFull || syncsFail) {
            error = std::make_error_code(diskFull ? std::errc::no_space_on_device
                                                  : std::errc::io_error);
            return JournalFileSystem::kNoFile;
        }
        return real().replaceWith(path, bytes, error);
    }
    std::error_code remove(const std::string& path) override { return real().remove(path); }
    bool exists(const std::string& path) override { return real().exists(path); }
    void close(JournalFileSystem::Handle file) override { real().close(file); }

private:
    static JournalFiles& real() { return JournalFiles::system(); }
};

}  // namespace tavimor
