#pragma once

#include <string>

#include "settings/SettingsStore.h"

namespace tavimor::testing_support {

// A settings store in memory; each operation can be made to fail with a given problem.
class FakeSettingsStore final : public SettingsStore {
public:
    Reading read() override {
        ++reads;
        if (!readProblem.empty()) return {{}, readProblem};
        return {kept, ""};
    }
    std::string write(const SettingValues& values) override {
        ++writes;
        if (writeProblem.empty()) kept = values;
        return writeProblem;
    }
    std::string clear() override {
        ++clears;
        if (clearProblem.empty()) kept.clear();
        return clearProblem;
    }

    SettingValues kept;
    std::string readProblem;
    std::string writeProblem;
    std::string clearProblem;
    int reads = 0;
    int writes = 0;
    int clears = 0;
};

}  // namespace tavimor::testing_support
