#!/usr/bin/env bash
# A long run of the real Linux program under a private X server, with a key press every
# second, to show that what it holds stays flat: its resident memory (VmRSS), its open file
# descriptors and its threads, read from /proc at the start, every minute and at the end.
# Not part of CI.
#
# Usage: scripts/soak.sh MINUTES [--keep-log] [PROGRAM]
#
# The presses cycle S (Start), Z seven times (splits), S (Stopp), C (clear): ten seconds and
# nine records a cycle. With --keep-log the C is left out, so the log grows by nine records
# and an empty line a cycle, and its copied text is measured at the end against the memory.
# PROGRAM defaults to build/qt/tavimor (the release preset). The program gets a settings
# folder and a journal folder of its own; at the end it is ended with SIGTERM, and the journal
# must hold every record pressed, each once, in order.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/lib/xvfb.sh"

minutes=${1:?usage: soak.sh MINUTES [--keep-log] [PROGRAM]}
shift
keep_log=0
if [[ ${1:-} == --keep-log ]]; then
    keep_log=1
    shift
fi
program=$(realpath "${1:-$here/build/qt/tavimor}")
[[ -x $program ]] || { echo "no program at $program (build the release preset)" >&2; exit 2; }

tmp=$(mktemp -d)
chmod 700 "$tmp"
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    xvfb_stop
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime XDG_STATE_HOME=$tmp/state XDG_CONFIG_HOME=$tmp/config
export LC_ALL=C
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
xvfb_start "$tmp" 800x600x24 || exit 1

(cd "$tmp" && exec "$program") >"$tmp/app.out" 2>"$tmp/app.err" &
app_pid=$!
window=""
for ((i = 0; i < 400; i++)); do
    window=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Tavimor$' 2>/dev/null |
        head -n 1)
    [[ -n $window ]] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "the program ended at its start" >&2; exit 1; }
    sleep 0.05
done
[[ -n $window ]] || { echo "no window within 20 s" >&2; exit 1; }
# Without a window manager the keys go to no window until one is clicked: a click on the
# window's background, where it does nothing.
xdotool mousemove --window "$window" 10 100 click 1

# One line of figures: minute, presses, records, VmRSS (kB), descriptors, threads.
records=0
sample() {
    local rss fds threads
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
    fds=$(find "/proc/$app_pid/fd" -mindepth 1 -maxdepth 1 | wc -l)
    threads=$(find "/proc/$app_pid/task" -mindepth 1 -maxdepth 1 | wc -l)
    printf '%6s %7d %7d %9d %5d %7d\n' "$1" "$presses" "$records" "$rss" "$fds" "$threads"
}

cycle=(s z z z z z z z s)
((keep_log)) || cycle+=(c)
presses=0
expected=()
echo "soak: $minutes min, a press a second, cycle ${cycle[*]}, program $program"
printf '%6s %7s %7s %9s %5s %7s\n' minute presses records "VmRSS kB" fds threads
sleep 1
sample start
first_rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
end=$((SECONDS + minutes * 60))
next_press=${EPOCHSECONDS}
minute=0
while ((SECONDS < end)); do
    kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the program ended after $presses presses" >&2; exit 1; }
    key=${cycle[presses % ${#cycle[@]}]}
    xdotool key "$key"
    presses=$((presses + 1))
    case $key in
        s) ((presses % ${#cycle[@]} == 1)) && expected+=(START) || expected+=(STOPP) ;;
        z) expected+=(ZWISCHEN) ;;
    esac
    records=${#expected[@]}
    next_press=$((next_press + 1))
    while ((EPOCHSECONDS < next_press)); do sleep 0.1; done
    if ((SECONDS >= (minute + 1) * 60 && SECONDS < end)); then
        minute=$((minute + 1))
        sample "$minute"
    fi
done
# Let the last press be handled before the last reading.
sleep 2
sample end
last_rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")

if ((keep_log)); then
    # The log's text as a user would copy it: a click into the log, Ctrl+A, Ctrl+C.
    xdotool mousemove --window "$window" 150 150 click 1 key ctrl+a ctrl+c
    sleep 1
    log_bytes=$(timeout 5 xclip -o -selection clipboard | wc -c)
    log_lines=$(timeout 5 xclip -o -selection clipboard | wc -l)
    echo "log: $log_lines lines, $log_bytes bytes of text;" \
        "VmRSS grew by $((last_rss - first_rss)) kB over $records records" \
        "($(((last_rss - first_rss) * 1024 / (records > 0 ? records : 1))) bytes a record)"
else
    echo "VmRSS changed by $((last_rss - first_rss)) kB over $records records"
fi

kill -TERM "$app_pid"
wait "$app_pid"
status=$?
app_pid=""
journal=$(find "$XDG_STATE_HOME/tavimor" -type f -name 'tavimor-*.log' | head -n 1)
journaled=$(grep -o 'START\|ZWISCHEN\|STOPP' "$journal" 2>/dev/null | paste -sd ' ')
echo "exit status $status; journal: $(wc -w <<<"$journaled") records of $records," \
    "$(wc -c <"$journal") bytes"
if ((status != 0)) || [[ $journaled != "${expected[*]}" ]]; then
    echo "FAIL: the program or its journal lost track" >&2
    [[ -s $tmp/app.err ]] && { echo "--- stderr:" >&2; cat "$tmp/app.err" >&2; }
    exit 1
fi
