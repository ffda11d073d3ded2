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
// as its write or sync would. It counts the calls made, from any thread (a rewrite is counted
// at its temporary file's creation).
class FaultyJournalFiles final : public JournalFiles {
public:
    std::atomic<bool> diskFull{false};
    std::atomic<bool> syncsFail{false};
    std::atomic<int> shortWrites{0};  // the next this many writes are short

    std::atomic<int> appends{0};
    std::atomic<int> syncs{0};
    std::atomic<int> rewrites{0};

    JournalFileSystem::Handle create(const std::string& path, JournalFileSystem::Creation how,
                                     std::error_code& error) override {
        if (how == JournalFileSystem::Creation::replacing) ++rewrites;
        return real().create(path, how, error);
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
    std::error_code rename(const std::string& from, const std::string& to) override {
        return real().rename(from, to);
    }
    bool renameIsDurable() const override { return real().renameIsDurable(); }
    std::error_code syncFolder(const std::string& path, JournalFileSystem::Handle file) override {
        return real().syncFolder(path, file);
    }
    std::error_code remove(const std::string& path) override { return real().remove(path); }
    bool exists(const std::string& path) override { return real().exists(path); }
    void close(JournalFileSystem::Handle file) override { real().close(file); }

private:
    static JournalFiles& real() { return JournalFiles::system(); }
};

}  // namespace tavimor
