#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tavimor {

// A scratch folder for journal benchmarks in the current folder (on the disk the build is on,
// not a RAM disk such as /tmp can be), or in $TAVIMOR_BENCH_DIR; removed at the end.
class JournalFolderForBenchmark {
public:
    JournalFolderForBenchmark() {
        const char* base = std::getenv("TAVIMOR_BENCH_DIR");
        path_ = std::filesystem::path(base != nullptr ? base : ".") /
                ("journal-benchmark-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~JournalFolderForBenchmark() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    JournalFolderForBenchmark(const JournalFolderForBenchmark&) = delete;
    JournalFolderForBenchmark& operator=(const JournalFolderForBenchmark&) = delete;

    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace tavimor
