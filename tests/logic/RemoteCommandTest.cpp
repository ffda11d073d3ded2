/*
 * Checks the commands one process sends to a stopwatch window that is already open. A method name
 * must map back to its command only on an exact match. Each command's button may act only in the
 * state where that button is shown. Remote::report turns a delivery's result, window count and
 * process number into an exit status, a text, and whether a window opens here.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShownWatch.h"
#include "core/Form1State.h"
#include "settings/RemoteCommand.h"

using namespace tavimor;

namespace {

using Button = Form1Controls::Button;
using Result = Remote::Delivery::Result;

// A message names a command exactly, or it is no command at all.
TEST(RemoteCommandTest, MessageNamesAreCheckedExactly) {
    for (const RemoteCommand command :
         {RemoteCommand::Start, RemoteCommand::Split, RemoteCommand::Stop, RemoteCommand::Clear,
          RemoteCommand::Continue}) {
        // Each of the five commands survives the round trip from method name and back.
        EXPECT_EQ(Remote::fromMethodName(Remote::methodName(command)), command);
    }
    for (const char* bad :
         {"", "start", "Start ", " Split", "Stopp", "Clear\n", "StartStop", "S", "ZwischenZeit"}) {
        EXPECT_FALSE(Remote::fromMethodName(bad).has_value()) << '"' << bad << '"';
    }
    // A string of length 7 with a NUL after "Start" is rejected, so the whole length is compared,
    // not just the text up to the NUL.
    EXPECT_FALSE(Remote::fromMethodName(std::string("Start\0x", 7)).has_value());
}

// Each command presses its own button, by the rule every press obeys: only while that button
// is shown, so --start never stops a running watch, as the S key would.
TEST(RemoteCommandTest, ActsOnlyWhileItsButtonIsShown) {
    ShownWatch watch;
    const Form1State& state = watch.state;
    // reach puts the watch into the running or stopped state before each check.
    const auto show = [&watch](bool running) { watch.reach(running); };
    struct Case {
        RemoteCommand command;
        bool whileStopped, whileRunning;
    };
    for (const Case c :
         {Case{RemoteCommand::Start, true, false}, Case{RemoteCommand::Split, false, true},
          Case{RemoteCommand::Stop, false, true}, Case{RemoteCommand::Clear, true, false}}) {
        show(false);
        // Remote::button is dereferenced because each of these four commands has a button.
        EXPECT_EQ(state.mayAct(*Remote::button(c.command)), c.whileStopped)
            << Remote::methodName(c.command);
        show(true);
        EXPECT_EQ(state.mayAct(*Remote::button(c.command)), c.whileRunning)
            << Remote::methodName(c.command);
    }
}

struct ReportCase {
    const char* name;
    RemoteCommand command;
    // Built as {result, window count, process number, error message}; {Result::Acted, 3, 42, ""}
    // means 3 stopwatches, with the last one (process 42) acting.
    Remote::Delivery delivery;
    bool opensWindow;
    int status;
    const char* text;  // after "tavimor: ", without the line end; "" for none
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class RemoteReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(RemoteReportTest, SaysWhatBecameOfIt) {
    const ReportCase& c = GetParam();
    // "tavimor" is the program name that starts each report line.
    const Remote::Report report = Remote::report(c.command, c.delivery, "tavimor");
    EXPECT_EQ(report.opensWindow, c.opensWindow);
    EXPECT_EQ(report.exitStatus, c.status);
    // An empty case text means no report text at all; otherwise the line is prefixed and ends with
    // "\n".
    EXPECT_EQ(report.text, *c.text ? "tavimor: " + std::string(c.text) + "\n" : "");
    // A command that did nothing says so on standard error; a line after success goes out.
    EXPECT_EQ(report.toStandardError, c.status != 0);
}

using R = RemoteCommand;
INSTANTIATE_TEST_SUITE_P(
    Deliveries, RemoteReportTest,
    testing::Values(
        ReportCase{
            "StartOpensAWindowWhereNoneIs", R::Start, {Result::NoWindow, 0, 0, ""}, true, 0, ""},
        ReportCase{"ContinueOpensAWindowWhereNoneIs",
                   R::Continue,
                   {Result::NoWindow, 0, 0, ""},
                   true,
                   0,
                   ""},
        ReportCase{"NoRunToContinue",
                   R::Continue,
                   {Result::NotShown, 2, 9, ""},
                   false,
                   1,
                   "there is no run to continue in the stopwatch (process 9); nothing done"},
        ReportCase{"ContinuedInTheLastOfSeveral",
                   R::Continue,
                   {Result::Acted, 2, 9, ""},
                   false,
                   0,
                   "of 2 stopwatches, the one started last (process 9) continued the run"},
        ReportCase{"SplitWithNoWindow",
                   R::Split,
                   {Result::NoWindow, 0, 0, ""},
                   false,
                   1,
                   "no stopwatch is running; nothing done"},
        ReportCase{"ActedInTheOnlyWindow", R::Split, {Result::Acted, 1, 42, ""}, false, 0, ""},
        ReportCase{"ActedInTheLastOfSeveral",
                   R::Stop,
                   {Result::Acted, 3, 42, ""},
                   false,
                   0,
                   "of 3 stopwatches, the one started last (process 42) pressed Stopp"},
        ReportCase{"NotShown",
                   R::Clear,
                   {Result::NotShown, 1, 42, ""},
                   false,
                   1,
                   "clear is not shown in the stopwatch (process 42); nothing done"},
        ReportCase{"NotShownInTheLastOfSeveral",
                   R::Start,
                   {Result::NotShown, 2, 9, ""},
                   false,
                   1,
                   "Start is not shown in the stopwatch started last of 2 (process 9); nothing "
                   "done"},
        ReportCase{"NoAnswer",
                   R::Split,
                   {Result::NoAnswer, 1, 7, ""},
                   false,
                   1,
                   "the stopwatch (process 7) did not answer within 800 ms"},
        ReportCase{"StartDoesNotOpenASecondWhereOneHangs",
                   R::Start,
                   {Result::NoAnswer, 1, 0, ""},
                   false,
                   1,
                   "the stopwatch did not answer within 800 ms"},
        ReportCase{"Failed",
                   R::Stop,
                   {Result::Failed, 1, 7, "Access denied"},
                   false,
                   1,
                   "the command could not reach the stopwatch (process 7): Access denied"},
        // The only window closed between the look and the call: as if none was open.
        ReportCase{"StartOpensAWindowWhereTheOnlyOneWentAway",
                   R::Start,
                   {Result::Gone, 1, 7, "Invalid window handle"},
                   true,
                   0,
                   ""},
        ReportCase{"SplitWhereTheOnlyWindowWentAway",
                   R::Split,
                   {Result::Gone, 1, 7, "Invalid window handle"},
                   false,
                   1,
                   "no stopwatch is running; nothing done"},
        // Others are still open: the one started last failing to take it is a failure.
        ReportCase{"StartWhereTheLastOfSeveralWentAway",
                   R::Start,
                   {Result::Gone, 2, 7, "Invalid window handle"},
                   false,
                   1,
                   "the command could not reach the stopwatch (process 7): Invalid window "
                   "handle"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

}  // namespace
