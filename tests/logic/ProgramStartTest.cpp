// The program's start before a window, the same in both: what ends it at once, what goes to
// the window already open, and when a window opens here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "session/ProgramStart.h"

using namespace tavimor;

namespace {

struct StartCase {
    const char* name;
    bool endsProgram;                      // help, version or a mistake
    std::optional<RemoteCommand> command;  // sent to the open window
    bool windowOpen;                       // a stopwatch is open already
    std::optional<int> exitStatus;         // none: a window opens here
    bool commandSent;
    bool gateHeld;  // held while this window opens
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class ProgramStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStartTest, DecidesBeforeAnyWindow) {
    const StartCase& c = GetParam();
    // The start gate's lock file lives in the journal's default folder: a folder of the test's.
    const TempFolder folder;
#ifdef _WIN32
    _putenv_s("LOCALAPPDATA", folder.str().c_str());
#else
    setenv("XDG_STATE_HOME", folder.str().c_str(), 1);
#endif
    CommandLine::Outcome commandLine;
    commandLine.endsProgram = c.endsProgram;
    commandLine.exitStatus = c.endsProgram ? 2 : 0;
    commandLine.command = c.command;
    std::vector<std::string> steps;
    const ProgramStart::Decision decision = ProgramStart::beforeWindow(
        commandLine, {.finishCommandLine =
                          [&](const CommandLine::Outcome& outcome) {
                              steps.push_back("finish command line");
                              return outcome.exitStatus;
                          },
                      .sendToOpenWindow =
                          [&](RemoteCommand command) {
                              steps.push_back("send " + std::string(Remote::optionName(command)));
                              Remote::Report report;
                              report.opensWindow =
                                  !c.windowOpen && (command == RemoteCommand::Start ||
                                                    command == RemoteCommand::Continue);
                              report.exitStatus = c.windowOpen ? 0 : 1;
                              return report;
                          },
                      .finishRemoteCommand =
                          [&](const Remote::Report& report) {
                              steps.push_back("finish command");
                              return report.exitStatus;
                          }});
#ifndef _WIN32
    unsetenv("XDG_STATE_HOME");
#endif
    EXPECT_EQ(decision.exitStatus, c.exitStatus);
    EXPECT_EQ(decision.commandSent, c.commandSent);
    EXPECT_EQ(decision.startGate.held(), c.gateHeld);
    // The help, the version or a mistake never reaches another process.
    if (c.endsProgram) {
        EXPECT_EQ(steps, std::vector<std::string>{"finish command line"});
    } else if (!c.command) {
        EXPECT_TRUE(steps.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProgramStart, ProgramStartTest,
    testing::Values(
        StartCase{"help", true, std::nullopt, false, 2, false, false},
        StartCase{"plainStart", false, std::nullopt, false, std::nullopt, false, false},
        StartCase{"splitToOpenWindow", false, RemoteCommand::Split, true, 0, true, false},
        StartCase{"splitWithNoneOpen", false, RemoteCommand::Split, false, 1, true, false},
        StartCase{"startToOpenWindow", false, RemoteCommand::Start, true, 0, true, false},
        StartCase{"startOpensOneHere", false, RemoteCommand::Start, false, std::nullopt, false,
                  true},
        StartCase{"continueOpensOneHere", false, RemoteCommand::Continue, false, std::nullopt,
                  false, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
