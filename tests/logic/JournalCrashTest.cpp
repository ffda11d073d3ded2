// The journal against a power cut at every point: its file steps recorded
// (RecordingJournalFiles), and every disk a power cut before each step could leave rebuilt
// (CrashStates) and read back. Every line the journal had reported on the disk must be there,
// in order, once, and the file must read as a journal; a torn last line may only be one not
// reported yet. Each case runs with a rename that needs a folder sync after it (POSIX) and
// with one that writes through (Windows).
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "CrashStates.h"
#include "RecordingJournalFiles.h"
#include "TempFolder.h"
#include "core/SharedText.h"
#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "journal/JournalFolder.h"
#include "time/LocalDateTime.h"

using namespace tavimor;

namespace {

const LocalDateTime kSessionStart{2026, 12, 13, 14, 3, 0};
const std::vector<std::string> kHead = {"# Tavimor journal", "# Date: 2026-12-13",
                                        "# Started: 14:03:00"};
const std::string kEndLine = "# Ended while running: 0009.00 at 2026-12-13 14:03:09";

// The log line of the session's `n`th record: a start, then splits.
std::string recordLine(int n) {
    const std::string seconds = std::to_string(n - 1);
    if (n == 1) return "0000.00        START     14:03:00";
    return "000" + seconds + ".00    ZWISCHEN  14:03:0" + seconds;
}

struct CrashCase {
    const char* name;
    // r a record, E the next sync fails, F the next write fails (disk full), D the next
    // folder sync fails, x another program removes the file, f the end of the session, e the
    // end of the session with its "Ended while running" line. After each record and the end,
    // the journal is flushed; what it then holds not pending is reported on the disk.
    const char* script;
};

void PrintTo(const CrashCase& row, std::ostream* out) { *out << row.name; }

class JournalCrashTest : public testing::TestWithParam<CrashCase> {};

// Runs the script on a journal over recorded files; gives the lines the session made.
std::vector<std::string> runScript(const std::string& script, const std::string& folder,
                                   RecordingJournalFiles& files, std::string& path) {
    std::vector<std::string> made = kHead;
    // Faults before the first record are set before the journal starts.
    std::size_t first = 0;
    for (; first < script.size() && script[first] == 'D'; ++first) ++files.failFolderSyncs;
    Journal journal(folder, kSessionStart, nullptr,
                    Journal::Seams{&files, nullptr, nullptr, std::chrono::hours(1)});
    path = journal.filePath();
    SharedText log;
    int records = 0;
    for (const char step : script.substr(first)) {
        switch (step) {
            case 'r': {
                made.push_back(recordLine(++records));
                const SharedText next = made.back() + "\r\n" + log;
                journal.logReplaced(log, next);
                log = next;
                journal.flush();
                break;
            }
            case 'E':
                ++files.failSyncs;
                continue;
            case 'F':
                ++files.failAppends;
                continue;
            case 'D':
                ++files.failFolderSyncs;
                continue;
            case 'x':
                files.removeByOther(path);
                continue;
            case 'f':
                journal.finish();
                break;
            case 'e':
                made.push_back(kEndLine);
                journal.finish(kEndLine + "\r\n");
                break;
            default:
                ADD_FAILURE() << "unknown step " << step;
        }
        if (!journal.pending()) files.reported(made.size());
    }
    return made;
}

// Whether the journal a power cut left holds what it must.
testing::AssertionResult holdsWhatWasReported(const CrashStates::State& state,
                                              const std::string& path,
                                              const std::vector<std::string>& made) {
    const std::optional<std::string> text = CrashStates::journalAt(state.disk, path);
    if (!text) {
        if (state.reported == 0) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "no journal, " << state.reported << " lines reported";
    }
    const CrashStates::Read read = CrashStates::read(*text);
    if (!read.ok) return testing::AssertionFailure() << read.error << " in:\n" << *text;
    if (read.lines.size() > made.size()) {
        return testing::AssertionFailure() << "more lines than made:\n" << *text;
    }
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        if (read.lines[i] != made[i]) {
            return testing::AssertionFailure() << "line " << i + 1 << " is \"" << read.lines[i]
                                               << "\", not \"" << made[i] << "\":\n"
                                               << *text;
        }
    }
    if (read.lines.size() < state.reported) {
        return testing::AssertionFailure()
               << read.lines.size() << " whole lines, " << state.reported << " reported:\n"
               << *text;
    }
    if (read.torn) {
        const std::string next = read.lines.size() < made.size() ? made[read.lines.size()] : "";
        if ((next + "\r").rfind(*read.torn, 0) != 0) {
            return testing::AssertionFailure() << "a torn line not the next made:\n" << *text;
        }
    }
    return testing::AssertionSuccess();
}

TEST_P(JournalCrashTest, KeepsEveryReportedLineAtEveryPowerCut) {
    for (const bool writeThrough : {false, true}) {
        SCOPED_TRACE(writeThrough ? "rename written through" : "rename and folder sync");
        const TempFolder folder;
        RecordingJournalFiles files(writeThrough);
        std::string path;
        const std::vector<std::string> made =
            runScript(GetParam().script, folder.str(), files, path);
        const std::vector<DiskStep> steps = files.steps();
        const std::vector<CrashStates::State> states = CrashStates::of(steps);
        std::size_t failures = 0;
        for (const CrashStates::State& state : states) {
            const testing::AssertionResult held = holdsWhatWasReported(state, path, made);
            if (!held && ++failures <= 3) {
                ADD_FAILURE() << "power cut before step " << state.step << " of " << steps.size()
                              << ": " << held.message();
            }
        }
        EXPECT_EQ(failures, 0u) << "of " << states.size() << " crash states";
        // The end of the session leaves everything reported, its end line included.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back().kind, DiskStep::Kind::reported);
        EXPECT_EQ(steps.back().lines, made.size());
        std::cout << "[ states   ] " << GetParam().name << (writeThrough ? " (write-through)" : "")
                  << ": " << steps.size() << " steps, " << states.size() << " crash states\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalCrashTest,
                         testing::Values(CrashCase{"PlainAppends", "rrrf"},
                                         CrashCase{"EndLine", "rrre"},
                                         CrashCase{"WholeRewriteAfterAFailedSync", "rrErrf"},
                                         CrashCase{"WholeRewriteAfterAFullDisk", "rFrrf"},
                                         CrashCase{"RewriteWhoseFolderSyncFails", "rErDrre"},
                                         CrashCase{"MadeAgainAfterRemoval", "rrxrrf"},
                                         CrashCase{"RemovedJustBeforeTheEndLine", "rrxe"},
                                         CrashCase{"FolderSyncFailsAtCreation", "Drrf"}),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
