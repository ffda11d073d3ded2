// The cost of the journal: one record appended as the press path does it (one write, the
// disk sync left to the journal's thread), and the same with the caller waiting until the
// record is on the disk, which is what a press would cost if it wrote through itself.
#include <benchmark/benchmark.h>

#include <string>

#include "JournalFolderForBenchmark.h"
#include "core/SharedText.h"
#include "journal/Journal.h"
#include "time/LocalDateTime.h"

using namespace tavimor;

namespace {

const SharedText kBefore = "0000.00        START     14:03:00\r\n";
const SharedText kRecord = "0005.50    ZWISCHEN  14:03:05\r\n" + kBefore;

void BM_JournalAppend(benchmark::State& state) {
    const JournalFolderForBenchmark folder;
    Journal journal(folder.str(), LocalDateTime::now(), nullptr);
    for (auto _ : state) journal.logReplaced(kBefore, kRecord);
    journal.flush();
    if (!journal.isOn()) state.SkipWithError("the journal stopped");
}
BENCHMARK(BM_JournalAppend)->Unit(benchmark::kMicrosecond);

void BM_JournalAppendWrittenThrough(benchmark::State& state) {
    const JournalFolderForBenchmark folder;
    Journal journal(folder.str(), LocalDateTime::now(), nullptr);
    for (auto _ : state) {
        journal.logReplaced(kBefore, kRecord);
        journal.flush();
    }
    if (!journal.isOn()) state.SkipWithError("the journal stopped");
}
BENCHMARK(BM_JournalAppendWrittenThrough)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
