#!/usr/bin/env bash
# Measures Tavimor's speed and memory on this machine and prints the figures:
#   - CPU of the program and of the X server, and of both together, while the stopwatch runs
#     (ticks at the screen's pace), as a share of one core, from /proc/<pid>/stat (utime +
#     stime over wall time), median of several windows of MEASURE_SECONDS;
#   - the program's CPU and wake-ups while stopped;
#   - its peak resident memory (VmHWM) with an empty log;
#   - start-up time from exec to the mapped window (bench/StartupTimer.cpp), median of runs;
#   - the benchmarks: a tick, a record press against the log's length, memory per log line.
# The window runs in a private Xvfb; nothing else on the machine is touched.
#
# Environment: TAVIMOR_BUILD_DIR (default ./build), MEASURE_SECONDS (default 10),
# MEASURE_WINDOWS (default 3), STARTUP_RUNS (default 11), SKIP_BENCHMARKS=1 to leave out
# the Google Benchmark programs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/lib/xvfb.sh"
build_dir="${TAVIMOR_BUILD_DIR:-$here/build}"
seconds="${MEASURE_SECONDS:-10}"
windows="${MEASURE_WINDOWS:-3}"
startup_runs="${STARTUP_RUNS:-11}"

for tool in Xvfb xdotool cmake; do
  command -v "$tool" >/dev/null || { echo "measure-performance: $tool is missing" >&2; exit 1; }
done

# Build if needed (a no-op when up to date).
if [[ ! -f "$build_dir/build.ninja" && ! -f "$build_dir/Makefile" ]]; then
  (cd "$here" && cmake --preset release -B "$build_dir" >/dev/null)
fi
cmake --build "$build_dir" -j"$(nproc)" --target tavimor tick_benchmark record_benchmark \
  journal_benchmark >/dev/null
# The start-up timer is built only where libxcb's headers are installed.
cmake --build "$build_dir" --target startup_timer >/dev/null 2>&1 || true

program="$build_dir/qt/tavimor"
work="$(mktemp -d)"
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  xvfb_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_STATE_HOME="$work/state"  # the program's journal, kept out of the user's folder
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# A private X server on the first free display number.
xvfb_start "$work" 1280x1024x24 || { echo "measure-performance: Xvfb did not start" >&2; exit 1; }

clk_tck="$(getconf CLK_TCK)"

# utime + stime of a process and all its threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Voluntary and involuntary context switches of all threads: each wake-up costs at least one.
switches() {
  cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}
now_ns() { date +%s%N; }

# Share of one core, in percent, used by the process over the next `seconds`, printed with
# two decimals.
cpu_share() {
  local pid=$1 t0 c0 t1 c1
  t0=$(now_ns); c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  t1=$(now_ns); c1=$(cpu_ticks "$pid")
  awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" -v hz="$clk_tck" \
    'BEGIN { printf "%.2f", 100 * (c / hz) / (t / 1e9) }'
}
# Both shares over the same window: "program xserver".
both_shares() {
  local t0 a0 x0 t1 a1 x1
  t0=$(now_ns); a0=$(cpu_ticks "$app_pid"); x0=$(cpu_ticks "$XVFB_PID")
  sleep "$seconds"
  t1=$(now_ns); a1=$(cpu_ticks "$app_pid"); x1=$(cpu_ticks "$XVFB_PID")
  awk -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v t="$((t1 - t0))" -v hz="$clk_tck" \
    'BEGIN { w = t / 1e9; printf "%.2f %.2f\n", 100 * a / hz / w, 100 * x / hz / w }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2];
                                               else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
window_id="$(xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Tavimor$' | head -n1)"
sleep 1  # let the first paint and start-up work settle

# Start and Stopp share one place in the button column: (281, 80) to (411, 225) pixels.
press_start_or_stopp() { xdotool mousemove --window "$window_id" 346 152 click 1; }

echo "Tavimor performance on $(nproc) cores, display $DISPLAY (Xvfb), $seconds s windows"
echo

peak_empty_kb="$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")"

press_start_or_stopp
sleep 1
: >"$work/running"
for _ in $(seq "$windows"); do both_shares >>"$work/running"; done
app_running="$(awk '{ print $1 }' "$work/running" | median)"
x_running="$(awk '{ print $2 }' "$work/running" | median)"
echo "Running (ticks at the screen's pace), median of $windows x $seconds s:"
echo "  program: $app_running % of one core  (windows: $(awk '{ printf "%s ", $1 }' "$work/running"))"
echo "  X server: $x_running % of one core  (windows: $(awk '{ printf "%s ", $2 }' "$work/running"))"
echo "  both: $(awk '{ print $1 + $2 }' "$work/running" | median) % of one core" \
  "(windows: $(awk '{ printf "%.2f ", $1 + $2 }' "$work/running"))"

peak_kb="$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")"

press_start_or_stopp
sleep 1
s0=$(switches "$app_pid")
idle="$(cpu_share "$app_pid")"
s1=$(switches "$app_pid")
echo "Stopped: program $idle % of one core, $((s1 - s0)) context switches in $seconds s"
echo "Peak resident memory (VmHWM): empty log $((peak_empty_kb / 1024)) MB ($peak_empty_kb kB)," \
  "after the run $((peak_kb / 1024)) MB ($peak_kb kB)"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

echo
echo "Start-up, exec to mapped window:"
if [[ -x "$build_dir/bench/startup_timer" ]]; then
  "$build_dir/bench/startup_timer" "$startup_runs" "$program" | tail -n1 | sed 's/^/  /'
else
  echo "  not measured: bench/startup_timer was not built (libxcb1-dev is missing)"
fi

if [[ "${SKIP_BENCHMARKS:-0}" != 1 ]]; then
  echo
  echo "Benchmarks (offscreen platform, medians of 5 repetitions):"
  bench_args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true
              --benchmark_display_aggregates_only=true)
  (cd "$work" && env -u DISPLAY "$build_dir/bench/tick_benchmark" "${bench_args[@]}" 2>/dev/null \
    | grep -E '_median|^Benchmark|^---')
  (cd "$work" && env -u DISPLAY "$build_dir/bench/record_benchmark" "${bench_args[@]}" \
    --benchmark_filter='RecordPress' 2>/dev/null | grep -E '_median|^Benchmark|^---')
  # The journal's files go to the current folder: run it from the build's disk, not /tmp,
  # which may be a RAM disk where a sync costs nothing.
  (cd "$build_dir" && "$build_dir/bench/journal_benchmark" "${bench_args[@]}" 2>/dev/null \
    | grep -E '_median|^Benchmark|^---')
  echo
  echo "Memory of a long log (100,000 records through the window, offscreen):"
  env -u DISPLAY "$build_dir/bench/record_benchmark" --benchmark_filter=LogMemory 2>/dev/null \
    | grep -oE '(bytes_per_line|rss_MB|peak_rss_MB)=[^ ]+' | sed 's/^/  /'
fi
