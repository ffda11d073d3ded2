#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tavimor {

// A fresh folder for one test, removed with everything in it at the end. Its name carries the
// run's number, so that the same test run twice at once (the suite under valgrind beside the
// single test, two checkouts on one machine) never shares a folder.
class TempFolder {
public:
    TempFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("tavimor-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::path(testing::TempDir()) / (name + "-" + runNumber());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    // The names of the files in a folder, sorted.
    static std::vector<std::string> names(const std::filesystem::path& folder) {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            result.push_back(entry.path().filename().string());
        }
        std::sort(result.begin(), result.end());
        return result;
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // Drawn once per test program and handed on through the environment: on Windows a death
    // test runs its body again in a child program, which must find its parent's folder.
    static const std::string& runNumber() {
        static const std::string number = [] {
            constexpr const char* kVariable = "TAVIMOR_TEST_RUN";
            if (const char* inherited = std::getenv(kVariable)) return std::string(inherited);
            std::string drawn = std::to_string(std::random_device{}());
#ifdef _WIN32
            _putenv_s(kVariable, drawn.c_str());
#else
            setenv(kVariable, drawn.c_str(), 1);
#endif
            return drawn;
        }();
        return number;
    }

    std::filesystem::path path_;
};

}  // namespace tavimor
