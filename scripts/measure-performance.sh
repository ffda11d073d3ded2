#!/usr/bin/env bash
# Measures Tavimor's speed and memory on this machine and prints the figures:
#   - CPU of the program and of the X server, and of both together, while the stopwatch runs
#     (ticks at the screen's pace), as a share of one core, from the threads' run time in
#     /proc/<pid>/task/*/schedstat over wall time, median of several windows of
#     MEASURE_SECONDS; the frames the X server drew into the window in the same windows
#     (bench/FrameCounter.cpp, from DAMAGE events) and so the CPU per painted frame;
#   - the program's CPU and wake-ups while stopped;
#   - its peak resident memory (VmHWM) with an empty log, and of it the program's own
#     (anonymous) memory, the rest being pages of the libraries shared with other programs;
#   - start-up time from exec to the mapped window (bench/StartupTimer.cpp), median of runs;
#   - the same start-up and memory of the toolkit's smallest window (bench/BareWindow.cpp, one
#     label), the floor any Qt Widgets window pays on this machine;
#   - the benchmarks: a tick, a record press against the log's length, memory per log line.
# With --gnome-clocks, GNOME Clocks (Debian's gnome-clocks) is measured the same way on the
# same X server as the reference, its stopwatch running, in turns with Tavimor, and the
# ratios are printed; --install-gnome-clocks installs it first (apt-get, with sudo when not
# root). Clocks runs with GDK_BACKEND=x11 and GSK_RENDERER=cairo (no GPU here), in a home
# and a D-Bus session of its own. Both programs find the same private session bus, as on a
# desktop (without one, D-Bus clients try to start one at their first call).
# The windows run in a private Xvfb with openbox as the window manager (the minimised case is
# left out without it); nothing else on the machine is touched.
#
# Environment: TAVIMOR_BUILD_DIR (default ./build), MEASURE_SECONDS (default 10),
# MEASURE_WINDOWS (default 3), STARTUP_RUNS (default 11), SKIP_BENCHMARKS=1 to leave out
# the Google Benchmark programs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The end-to-end tests' steps: the private X server (scripts/lib/xvfb.sh), a bus configuration.
source "$here/tests/e2e/lib.sh"
source "$here/scripts/lib/wakeups.sh"
build_dir="${TAVIMOR_BUILD_DIR:-$here/build}"
seconds="${MEASURE_SECONDS:-10}"
windows="${MEASURE_WINDOWS:-3}"
startup_runs="${STARTUP_RUNS:-11}"
with_clocks=0
for argument in "$@"; do
  case "$argument" in
    --gnome-clocks) with_clocks=1 ;;
    --install-gnome-clocks) with_clocks=2 ;;
    *) echo "usage: $0 [--gnome-clocks | --install-gnome-clocks]" >&2; exit 2 ;;
  esac
done
if [[ $with_clocks == 2 ]] && ! command -v gnome-clocks >/dev/null; then
  sudo=""; [[ $(id -u) == 0 ]] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    gnome-clocks dbus-daemon >/dev/null
fi
if [[ $with_clocks != 0 ]]; then
  for tool in gnome-clocks dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "measure-performance: $tool is missing" >&2; exit 1; }
  done
fi

for tool in Xvfb xdotool cmake; do
  command -v "$tool" >/dev/null || { echo "measure-performance: $tool is missing" >&2; exit 1; }
done

# Build if needed (a no-op when up to date).
if [[ ! -f "$build_dir/build.ninja" && ! -f "$build_dir/Makefile" ]]; then
  (cd "$here" && cmake --preset release -B "$build_dir" >/dev/null)
fi
cmake --build "$build_dir" -j"$(nproc)" --target tavimor tick_benchmark record_benchmark \
  journal_benchmark >/dev/null
# The start-up timer and the frame counter are built only where libxcb's headers are.
cmake --build "$build_dir" --target startup_timer frame_counter bare_window >/dev/null 2>&1 || true

program="$build_dir/qt/tavimor"
work="$(mktemp -d)"
app_pid=""
clocks_pid=""
bus_pid=""
wm_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$clocks_pid" ]] && kill "$clocks_pid" 2>/dev/null || true
  [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
  xvfb_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# The program's journal and settings, kept out of the user's folders.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS

# A private X server on the first free display number.
xvfb_start "$work" 1920x1080x24 || { echo "measure-performance: Xvfb did not start" >&2; exit 1; }
# A window manager, which minimises windows as a desktop does.
if command -v openbox >/dev/null; then
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1
fi

clk_tck="$(getconf CLK_TCK)"

# utime + stime of a process and all its threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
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
# Run time of all threads of a process so far, in nanoseconds.
run_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { printf "%d\n", n }'; }
# Over the next `seconds`, with the window $2 of process $1: "program% xserver% frames
# program-us-per-frame xserver-us-per-frame wake-ups-a-second wake-ups-per-frame
# preemptions-a-second".
running_window() {
  local pid=$1 window=$2 t0 a0 x0 t1 a1 x1 frames s0 s1 p0 p1
  s0=$(thread_switches "$pid"); p0=$(thread_switches "$pid" involuntary)
  t0=$(now_ns); a0=$(run_ns "$pid"); x0=$(run_ns "$XVFB_PID")
  if [[ -x "$build_dir/bench/frame_counter" ]]; then
    frames=$("$build_dir/bench/frame_counter" "$seconds" "$window" | awk '{ print $2 }')
  else
    sleep "$seconds"; frames=0
  fi
  t1=$(now_ns); a1=$(run_ns "$pid"); x1=$(run_ns "$XVFB_PID")
  s1=$(thread_switches "$pid"); p1=$(thread_switches "$pid" involuntary)
  # The frames are counted over exactly `seconds`, the rest over the whole window around the
  # counter (a little longer): per frame is the one rate over the other.
  awk -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v t="$((t1 - t0))" -v f="$frames" \
    -v s="$(switches_between "$s0" "$s1")" -v p="$(switches_between "$p0" "$p1")" \
    -v seconds="$seconds" \
    'BEGIN { w = t / 1e9; r = f / seconds
             printf "%.2f %.2f %d %.0f %.0f %.1f %.2f %.1f\n", 100 * a / 1e9 / w,
             100 * x / 1e9 / w, f, r ? a / 1e3 / w / r : 0, r ? x / 1e3 / w / r : 0, s / w,
             r ? s / w / r : 0, p / w }'
}
# Over the next `seconds`, the window $2 of process $1 minimised by the window manager while
# it runs: "program% wake-ups-a-second".
minimised_window() {
  local pid=$1 window=$2 t0 a0 t1 a1 s0 s1
  xdotool windowminimize --sync "$window"
  sleep 1
  s0=$(thread_switches "$pid"); t0=$(now_ns); a0=$(run_ns "$pid")
  sleep "$seconds"
  t1=$(now_ns); a1=$(run_ns "$pid"); s1=$(thread_switches "$pid")
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
  awk -v a="$((a1 - a0))" -v t="$((t1 - t0))" -v s="$(switches_between "$s0" "$s1")" \
    'BEGIN { w = t / 1e9; printf "%.2f %.1f\n", 100 * a / 1e9 / w, s / w }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2];
                                               else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A private session bus for the programs measured, as a desktop has one, with a configuration
# of its own (tests/e2e/lib.sh): of the machine's services it starts dconf alone, which writes
# Clocks' settings into Clocks' home, given to the bus.
if command -v dbus-daemon >/dev/null; then
  mkdir -p "$work/clocks-home"
  bus_config=$(e2e_bus_config "$work" ca.desrt.dconf 2>/dev/null || e2e_bus_config "$work")
  DBUS_SESSION_BUS_ADDRESS=$(env HOME="$work/clocks-home" \
    XDG_CONFIG_HOME="$work/clocks-home/.config" XDG_DATA_HOME="$work/clocks-home/.local/share" \
    dbus-daemon --config-file="$bus_config" --fork --print-address=1 --print-pid=3 \
    3>"$work/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS
  bus_pid=$(cat "$work/bus.pid")
fi

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
window_id="$(xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Tavimor$' | head -n1)"
xdotool windowmove "$window_id" 1000 0
sleep 1  # let the first paint and start-up work settle

# Start and Stopp share one place in the button column: (281, 80) to (411, 225) pixels.
press_start_or_stopp() { xdotool mousemove --window "$window_id" 346 152 click 1; }

# GNOME Clocks on the same server, its stopwatch page open, in a home and a session bus of
# its own.
clocks_env=()
if [[ $with_clocks != 0 ]]; then
  mkdir -p "$work/clocks-home"
  clocks_env=(env HOME="$work/clocks-home" XDG_CONFIG_HOME="$work/clocks-home/.config"
              XDG_DATA_HOME="$work/clocks-home/.local/share" GDK_BACKEND=x11 GSK_RENDERER=cairo)
  "${clocks_env[@]}" gnome-clocks >"$work/clocks.log" 2>&1 &
  clocks_pid=$!
  clocks_window="$(xdotool search --sync --onlyvisible --pid "$clocks_pid" --name '^Clocks$' | head -n1)"
  xdotool windowmove "$clocks_window" 0 0
  sleep 2
  xdotool mousemove --window "$clocks_window" 500 27 click 1  # the Stopwatch page
  sleep 1
  clocks_peak_empty_kb="$(awk '/VmHWM/ { print $2 }' "/proc/$clocks_pid/status")"
  clocks_own_kb="$(awk '/RssAnon/ { print $2 }' "/proc/$clocks_pid/status")"
fi
# Its Start and Pause button, one place.
press_clocks_start_or_pause() { xdotool mousemove --window "$clocks_window" 323 400 click 1; }

echo "Tavimor performance on $(nproc) cores, display $DISPLAY (Xvfb), $seconds s windows"
echo

peak_empty_kb="$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")"
own_kb="$(awk '/RssAnon/ { print $2 }' "/proc/$app_pid/status")"

# In turns, so that both see the same machine: one runs while the other is stopped.
: >"$work/running"
: >"$work/clocks-running"
: >"$work/minimised"
: >"$work/clocks-minimised"
for _ in $(seq "$windows"); do
  press_start_or_stopp
  sleep 1
  running_window "$app_pid" "$window_id" >>"$work/running"
  [[ -n $wm_pid ]] && minimised_window "$app_pid" "$window_id" >>"$work/minimised"
  sleep 0.5
  press_start_or_stopp
  if [[ $with_clocks != 0 ]]; then
    press_clocks_start_or_pause
    sleep 1
    running_window "$clocks_pid" "$clocks_window" >>"$work/clocks-running"
    [[ -n $wm_pid ]] && minimised_window "$clocks_pid" "$clocks_window" >>"$work/clocks-minimised"
    sleep 0.5
    press_clocks_start_or_pause
  fi
done
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }
column_list() { awk -v c="$2" '{ printf "%s ", $c }' "$1"; }
report_running() {
  local file=$1
  echo "  program: $(column_median "$file" 1) % of one core  (windows: $(column_list "$file" 1))"
  echo "  X server: $(column_median "$file" 2) % of one core  (windows: $(column_list "$file" 2))"
  echo "  both: $(awk '{ print $1 + $2 }' "$file" | median) % of one core" \
    "(windows: $(awk '{ printf "%.2f ", $1 + $2 }' "$file"))"
  echo "  painted frames a second: $(awk -v s="$seconds" '{ printf "%.1f\n", $3 / s }' "$file" | median)"
  echo "  per painted frame: program $(column_median "$file" 4) us, X server" \
    "$(column_median "$file" 5) us  (windows: $(awk '{ printf "%s/%s ", $4, $5 }' "$file"))"
  echo "  program wake-ups: $(column_median "$file" 6) a second, $(column_median "$file" 7)" \
    "per painted frame  (windows: $(column_list "$file" 6)); preempted by other work" \
    "$(column_median "$file" 8) times a second"
}
report_minimised() {
  local file=$1
  if [[ ! -s $file ]]; then
    echo "  not measured: no window manager (openbox) to minimise the window"
    return
  fi
  echo "  program: $(column_median "$file" 1) % of one core, $(column_median "$file" 2)" \
    "wake-ups a second  (windows: $(awk '{ printf "%s%%/%s ", $1, $2 }' "$file"))"
}
echo "Running (ticks at the screen's pace), median of $windows x $seconds s:"
report_running "$work/running"
echo "Running, minimised by the window manager:"
report_minimised "$work/minimised"
if [[ $with_clocks != 0 ]]; then
  echo "GNOME Clocks $(dpkg-query -W -f='${Version}' gnome-clocks 2>/dev/null), stopwatch running, same server, in turns:"
  report_running "$work/clocks-running"
  echo "GNOME Clocks running, minimised by the window manager:"
  report_minimised "$work/clocks-minimised"
  # (In awk, a ">" among printf's arguments is a redirection to a file: divide first.)
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { r = 0; if (b > 0) r = a / b; printf "%.2fx", r }'; }
  both_t="$(awk '{ print $1 + $2 }' "$work/running" | median)"
  both_c="$(awk '{ print $1 + $2 }' "$work/clocks-running" | median)"
  echo "Tavimor / GNOME Clocks: program and X server together $(ratio "$both_t" "$both_c")," \
    "program $(ratio "$(column_median "$work/running" 1)" "$(column_median "$work/clocks-running" 1)")," \
    "X server $(ratio "$(column_median "$work/running" 2)" "$(column_median "$work/clocks-running" 2)")," \
    "program per frame $(ratio "$(column_median "$work/running" 4)" "$(column_median "$work/clocks-running" 4)")"
fi

peak_kb="$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")"

sleep 1
s0=$(thread_switches "$app_pid")
idle="$(cpu_share "$app_pid")"
s1=$(thread_switches "$app_pid")
echo "Stopped: program $idle % of one core, $(switches_between "$s0" "$s1") wake-ups in" \
  "$seconds s"
echo "Peak resident memory (VmHWM): empty log $((peak_empty_kb / 1024)) MB ($peak_empty_kb kB)," \
  "after the run $((peak_kb / 1024)) MB ($peak_kb kB); the program's own (anonymous) memory" \
  "at start $own_kb kB, the rest libraries' pages shared with other programs"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
if [[ $with_clocks != 0 ]]; then
  clocks_peak_kb="$(awk '/VmHWM/ { print $2 }' "/proc/$clocks_pid/status")"
  echo "GNOME Clocks peak resident memory: at start $((clocks_peak_empty_kb / 1024)) MB," \
    "after its runs $((clocks_peak_kb / 1024)) MB, its own (anonymous) memory at start" \
    "$clocks_own_kb kB; Tavimor / Clocks:" \
    "$(awk -v a="$peak_kb" -v b="$clocks_peak_kb" 'BEGIN { printf "%.2fx", a / b }'), own memory" \
    "$(awk -v a="$own_kb" -v b="$clocks_own_kb" 'BEGIN { printf "%.2fx", a / b }')"
  kill "$clocks_pid"
  wait "$clocks_pid" 2>/dev/null || true
  clocks_pid=""
fi

echo
echo "Start-up, exec to mapped window:"
if [[ -x "$build_dir/bench/startup_timer" ]]; then
  tavimor_startup=$("$build_dir/bench/startup_timer" "$startup_runs" "$program" | tail -n1)
  echo "  Tavimor: $tavimor_startup"
  if [[ $with_clocks != 0 ]]; then
    clocks_startup=$("${clocks_env[@]}" "$build_dir/bench/startup_timer" "$startup_runs" \
      gnome-clocks | tail -n1)
    echo "  GNOME Clocks: $clocks_startup"
    awk -v a="$(awk '{ print $2 }' <<<"$tavimor_startup")" \
      -v b="$(awk '{ print $2 }' <<<"$clocks_startup")" \
      'BEGIN { printf "  Tavimor / Clocks: %.2fx\n", a / b }'
  fi
else
  echo "  not measured: bench/startup_timer was not built (libxcb1-dev is missing)"
fi

# The floor: the toolkit's smallest window, one label, measured the same way.
bare="$build_dir/bench/bare_window"
if [[ -x $bare ]]; then
  echo
  echo "The toolkit's floor (bench/bare_window: a Qt Widgets window with one label):"
  if [[ -x "$build_dir/bench/startup_timer" ]]; then
    bare_startup=$("$build_dir/bench/startup_timer" "$startup_runs" "$bare" | tail -n1)
    echo "  start-up: $bare_startup"
    if [[ $with_clocks != 0 ]]; then
      awk -v a="$(awk '{ print $2 }' <<<"$bare_startup")" \
        -v b="$(awk '{ print $2 }' <<<"$clocks_startup")" \
        'BEGIN { printf "  floor / Clocks: %.2fx\n", a / b }'
    fi
  fi
  "$bare" >/dev/null 2>&1 &
  app_pid=$!
  xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Bare$' >/dev/null
  sleep 1
  bare_peak_kb="$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")"
  bare_own_kb="$(awk '/RssAnon/ { print $2 }' "/proc/$app_pid/status")"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "  peak resident memory: $((bare_peak_kb / 1024)) MB ($bare_peak_kb kB), its own" \
    "(anonymous) memory $bare_own_kb kB; Tavimor above the floor: $((peak_empty_kb - bare_peak_kb)) kB"
  if [[ $with_clocks != 0 ]]; then
    awk -v a="$bare_peak_kb" -v b="$clocks_peak_kb" \
      'BEGIN { printf "  floor / Clocks, peak resident memory: %.2fx\n", a / b }'
  fi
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
