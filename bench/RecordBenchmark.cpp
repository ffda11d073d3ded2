// The cost of one record press (ZwischenZeit_MouseDown, through setText on the log and the
// repaint it causes) against the length of the log, and the memory a long log takes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <fstream>
#include <string>

#include "JournalFolderForBenchmark.h"
#include "NullControls.h"
#include "RunningWindow.h"
#include "SteppingWallClock.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "format/LocaleConventions.h"
#include "journal/Journal.h"
#include "time/LocalDateTime.h"
#include "window/Form1Window.h"
#include "window/LogBox.h"

using namespace tavimor;

namespace {

using TextBox = Form1Controls::TextBox;

// Resident memory of this process in bytes, from /proc/self/status.
long long residentBytes(const char* field = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    std::string name;
    long long kilobytes = 0;
    while (status >> name) {
        if (name == field) {
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

void BM_RecordPressLogicOnly(benchmark::State& state) {
    const SteppingWallClock wallClock;
    Clock clock(wallClock, wallClock.monotonic(), LocaleConventions{});
    NullControls controls;
    Form1 form(controls, clock);
    form.Form_Load();
    form.Start_MouseDown();
    for (int i = 1; i < state.range(0); ++i) form.ZwischenZeit_MouseDown();
    for (auto _ : state) form.ZwischenZeit_MouseDown();
}
BENCHMARK(BM_RecordPressLogicOnly)->Arg(100)->Arg(100000);

// Each iteration puts one line on top of the log and lets the window lay out and paint it.
// So that the log stays near its nominal length, it is set back to it (untimed) whenever it
// has grown by a tenth.
// With `settle`, each press waits (untimed) until the journal's sync is done, as it is
// between presses made by hand; without, presses come while the last one's sync still runs.
void pressRecords(benchmark::State& state, RunningWindow& run, Journal* settle = nullptr) {
    const int lines = static_cast<int>(state.range(0));
    const SharedText base = run.window.getText(TextBox::Text1);
    const int regrowth = std::max(10, lines / 10);
    int added = 0;
    for (auto _ : state) {
        run.form.ZwischenZeit_MouseDown();
        QApplication::processEvents();
        if (settle != nullptr) {
            state.PauseTiming();
            settle->flush();
            state.ResumeTiming();
        }
        if (++added == regrowth) {
            state.PauseTiming();
            run.window.setText(TextBox::Text1, base);
            QApplication::processEvents();
            added = 0;
            state.ResumeTiming();
        }
    }
    state.counters["blocks"] = run.window.text1()->document()->blockCount();
}

void BM_RecordPress(benchmark::State& state) {
    RunningWindow run(static_cast<int>(state.range(0)));
    pressRecords(state, run);
}
BENCHMARK(BM_RecordPress)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The same with the session's journal on, in a folder on the current folder's disk; the
// second argument 1 lets each press's sync finish before the next press.
void BM_RecordPressJournal(benchmark::State& state) {
    const JournalFolderForBenchmark folder;
    RunningWindow run(static_cast<int>(state.range(0)), 1000, folder.str());
    Journal* journal = run.window.session().journal();
    pressRecords(state, run, state.range(1) != 0 ? journal : nullptr);
    if (!journal->isOn()) state.SkipWithError("the journal stopped");
}
BENCHMARK(BM_RecordPressJournal)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// Memory of a long log: resident bytes per record line, from the growth of VmRSS while
// `lines` records go into a started window. The window is painted after every tenth press,
// so every line is painted while it is in view, as it is in use. Run it alone
// (--benchmark_filter=LogMemory) so that memory freed by other benchmarks does not hide the growth.
void BM_LogMemory(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const long long before = residentBytes();
        RunningWindow run(lines, 10);
        const long long after = residentBytes();
        state.counters["bytes_per_line"] = static_cast<double>(after - before) / lines;
        state.counters["rss_MB"] = static_cast<double>(after) / (1 << 20);
        state.counters["peak_rss_MB"] = static_cast<double>(residentBytes("VmHWM:")) / (1 << 20);
    }
}
BENCHMARK(BM_LogMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
