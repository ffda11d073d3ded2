// The cost of one tick of the 10 ms timer: Form1::Timer1_Timer with its formatting and
// time-of-day text, first without a window, then with the real window and the repaint the
// new display line causes.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "NullControls.h"
#include "RunningWindow.h"
#include "SteppingWallClock.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "display/DisplayLine.h"
#include "format/LocaleConventions.h"
#include "window/Form1Window.h"

using namespace tavimor;

namespace {

void BM_TickLogicOnly(benchmark::State& state) {
    const SteppingWallClock wallClock;
    Clock clock(wallClock, wallClock.monotonic(), LocaleConventions{});
    NullControls controls;
    Form1 form(controls, clock);
    form.Form_Load();
    form.Start_MouseDown();
    for (auto _ : state) {
        form.Timer1_Timer();
        benchmark::DoNotOptimize(controls.getText(Form1Controls::TextBox::Text2).size());
    }
}
BENCHMARK(BM_TickLogicOnly);

// The window's own Form1 ticks on the timer; this one drives the same window by hand, so that
// each iteration is exactly one tick, and then lets the window paint what the tick changed.
void BM_TickWindow(benchmark::State& state) {
    RunningWindow run(1);  // only the benchmark ticks
    for (auto _ : state) {
        run.form.Timer1_Timer();
        QApplication::processEvents();
    }
    if (run.window.getText(Form1Controls::TextBox::Text2).size() == 0) {
        state.SkipWithError("no text");
    }
}
BENCHMARK(BM_TickWindow);

// The same, but each tick is followed by a full repaint of the display line, whether or not
// the window would paint it: the cost of a tick that is shown on screen.
void BM_TickWindowPainted(benchmark::State& state) {
    RunningWindow run(1);
    for (auto _ : state) {
        run.form.Timer1_Timer();
        run.window.text2()->repaint();
    }
}
BENCHMARK(BM_TickWindowPainted);

}  // namespace
