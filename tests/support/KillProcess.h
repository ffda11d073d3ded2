#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

namespace tavimor {

// Ends the calling process at once, as a user's kill would: no destructor, no clean-up.
// `KilledByKill()` is the death-test predicate that recognises that end.
#ifdef _WIN32
constexpr int kKilledStatus = 137;
[[noreturn]] inline void killThisProcess() {
    TerminateProcess(GetCurrentProcess(), kKilledStatus);
    for (;;) {
    }
}
inline testing::ExitedWithCode KilledByKill() { return testing::ExitedWithCode(kKilledStatus); }
#else
[[noreturn]] inline void killThisProcess() {
    std::raise(SIGKILL);
    for (;;) {
    }
}
inline testing::KilledBySignal KilledByKill() { return testing::KilledBySignal(SIGKILL); }
#endif

}  // namespace tavimor
