#!/usr/bin/env bash
# Measures the Windows program under Wine on a private Xvfb with openbox, and prints for each
# case its CPU, the frames the X server drew into its window (bench/FrameCounter.cpp) and its
# wake-ups (voluntary context switches) a second, in all and on each of its busy threads (the
# first is the window's thread):
#   running          the stopwatch running, the window seen;
#   minimised (WM)   running, minimised by the window manager (xdotool windowminimize);
#   minimised (API)  running, minimised by Windows (ShowWindow SW_MINIMIZE, window-query);
#   stopped          after Stopp.
# Under Wine a thread's context switch is mostly a round trip to wineserver (a message posted,
# a wait, a window's region asked for), not only a wake-up by a timer. With MEASURE_REQUESTS=1
# the program is then run once more with WINEDEBUG=+server, and the wineserver requests of
# each tick on the window's thread are counted (scripts/lib/wine_requests.py).
#
# Usage: measure-wine.sh [TAVIMOR_EXE [WINDOW_QUERY_EXE]]  (default: build-win64's)
# Environment: MEASURE_SECONDS (default 5), TAVIMOR_BUILD_DIR (for bench/frame_counter,
# default ./build), MEASURE_REQUESTS (default 0).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe=$(realpath "${1:-$here/build-win64/win32/tavimor.exe}")
query=$(realpath "${2:-$here/build-win64/tests/wine/window_query.exe}")
seconds="${MEASURE_SECONDS:-5}"
counter="${TAVIMOR_BUILD_DIR:-$here/build}/bench/frame_counter"
export WINE_PREFIX_DIR="${WINE_PREFIX_DIR:-$here/build-win64/wine-prefix}"
source "$here/scripts/lib/xvfb.sh"
source "$here/scripts/lib/wakeups.sh"
source "$here/tests/wine/wine.sh"
for tool in Xvfb xdotool openbox wine; do
  command -v "$tool" >/dev/null || { echo "measure-wine: $tool is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
app_pid="" wm_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  wine_prefix_stop
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  xvfb_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
wine_prefix_create
xvfb_start "$work" 1280x1024x24 || { echo "measure-wine: Xvfb did not start" >&2; exit 1; }
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

# Starts the program (standard error into $1) and waits for its window.
launch() {
  (cd "$work" && exec "$WINE" "$exe") >"$work/app.out" 2>"$1" &
  app_pid=$!
  window=""
  for ((i = 0; i < 1200; i++)); do
    window=$(xdotool search --onlyvisible --name '^Tavimor$' 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    sleep 0.05
  done
  [[ -n $window ]] || { echo "measure-wine: no window within 60 s" >&2; exit 1; }
  pid=$(xdotool getwindowpid "$window")
  sleep 2
}
launch "$work/app.err"

cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ n += $1 } END { printf "%d\n", n }'; }
measure() {
  local name=$1 s0 s1 c0 c1 t0 t1 frames=0
  s0=$(thread_switches "$pid"); c0=$(cpu_ns); t0=$(date +%s%N)
  if [[ -x $counter ]]; then
    frames=$("$counter" "$seconds" "$window" | awk '{ print $2 }')
  else
    sleep "$seconds"
  fi
  s1=$(thread_switches "$pid"); c1=$(cpu_ns); t1=$(date +%s%N)
  # The frames are counted over exactly `seconds`, the rest over the whole window around the
  # counter: per frame is the one rate over the other.
  awk -v name="$name" -v c="$((c1 - c0))" -v t="$((t1 - t0))" -v f="$frames" -v main="$pid" \
    -v seconds="$seconds" '
    NR == FNR { before[$1] = $2; next }
    { d = $2 - before[$1]; if (d > 0) per[$1] = d; all += d }
    END {
      w = t / 1e9
      printf "%-16s CPU %.2f %% of one core, %.1f frames/s, %.1f wake-ups/s", name,
             100 * c / 1e9 / w, f / seconds, all / w
      if (f > 0) printf " (%.1f per frame)", all / w / (f / seconds)
      printf "; window thread %.1f/s", per[main] / w
      for (tid in per) if (tid != main && per[tid] / w >= 1) printf ", thread %s %.1f/s", tid, per[tid] / w
      printf "\n"
    }' <(printf '%s\n' "$s0") <(printf '%s\n' "$s1")
}
press_start_or_stopp() { xdotool mousemove --window "$window" 346 152 click 1; }

echo "tavimor.exe under $(wine --version), display $DISPLAY (Xvfb, openbox), $seconds s windows"
press_start_or_stopp
sleep 1
measure "running"
xdotool windowminimize --sync "$window"
sleep 1
echo "  Windows says the window is: $(timeout 30 "$WINE" "$query" window Tavimor | tr -d '\r' |
  grep -o 'minimize=[01]' || echo '?') (the style's minimise box), iconic: $(
  xprop -id "$window" WM_STATE | grep -o 'Iconic\|Normal' || echo '?')"
measure "minimised (WM)"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
sleep 1
timeout 30 "$WINE" "$query" show Tavimor minimize >/dev/null
sleep 1
measure "minimised (API)"
timeout 30 "$WINE" "$query" show Tavimor restore >/dev/null
sleep 1
press_start_or_stopp
xdotool mousemove 0 0  # off the window: no tooltip comes and goes while stopped
sleep 3
measure "stopped"

if [[ ${MEASURE_REQUESTS:-0} == 1 ]]; then
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  wine_prefix_stop  # the traced program's wineserver writes the trace to its standard error
  WINEDEBUG=+server launch "$work/server.log"
  press_start_or_stopp
  xdotool mousemove 0 0
  sleep 4
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  wine_prefix_stop
  python3 "$here/scripts/lib/wine_requests.py" "$work/server.log"
fi
