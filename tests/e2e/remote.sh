#!/usr/bin/env bash
# Commands to the open window from other processes, on a private D-Bus session: the command
# line's --start, --split, --stop and --clear against a stopped, a running and no window; two
# windows (the one started last acts, and when it closes the one before it); a window that
# does not answer; the bus interface itself (properties, the Recorded signal, a malformed
# call); and the desktop file's actions launched as a desktop launches them.
# Usage: remote.sh TAVIMOR E2E_CLOSE_REQUEST   (E2E_DESKTOP_FILE: the built desktop entry)
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh"
e2e_private_bus "${BASH_SOURCE[0]}" -- "$@"
export LC_ALL=C
readonly NAME=org.tavimor.Tavimor OBJECT=/org/tavimor/Tavimor

e2e_begin "$@"
extra_pids=()
declare -A pids
monitor_pid=""
remote_cleanup() {
    local pid
    [[ -n $monitor_pid ]] && kill "$monitor_pid" 2>/dev/null
    for pid in "${extra_pids[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done
    e2e_cleanup
}
trap remote_cleanup EXIT

# The unique names of the windows on the bus, the owner (the window started last) first.
owners() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.ListQueuedOwners "$NAME" 2>/dev/null |
        grep -o "':[0-9.]*'" | tr -d "'"
}

# Waits until COUNT windows own or queue for the name.
await_windows() {
    local i
    for ((i = 0; i < 200; i++)); do
        (($(owners | wc -l) == $1)) && return 0
        sleep 0.05
    done
    e2e_fail "$1 window(s) never stood on the bus; there are: $(owners | tr '\n' ' ')"
}

# A property of the window started last (or of the unique name given): property [DEST].
property() {
    gdbus call --session --dest "${2:-$NAME}" --object-path $OBJECT \
        --method org.freedesktop.DBus.Properties.Get $NAME "$1" 2>&1
}

# Starts gdbus monitor on the window's signals, its output to the file given, and waits until it
# listens: once it has found the name's owner it asks the bus for that owner's signals, and the
# bus lists that match rule (org.freedesktop.DBus.Debug.Stats) once it is in place. Sets
# monitor_pid.
start_monitor() {
    local i owner=""
    gdbus monitor --session --dest $NAME >"$1" 2>&1 &
    monitor_pid=$!
    for ((i = 0; i < 200; i++)); do
        [[ -z $owner ]] && owner=$(sed -n 's/^The name .* is owned by \(:[0-9.]*\)$/\1/p' "$1")
        [[ -n $owner ]] && gdbus call --session --dest org.freedesktop.DBus \
            --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.Debug.Stats.GetAllMatchRules 2>/dev/null |
            grep -qF "\"type='signal',sender='$owner'\"" && return 0
        kill -0 "$monitor_pid" 2>/dev/null || e2e_fail "gdbus monitor ended: $(cat "$1")"
        sleep 0.05
    done
    e2e_fail "gdbus monitor did not listen within 10 s: $(cat "$1")"
}

# Waits up to 10 s until a file holds COUNT lines matching a pattern: await_lines FILE PATTERN COUNT.
await_lines() {
    local i
    for ((i = 0; i < 200; i++)); do
        (($(grep -c -- "$2" "$1") >= $3)) && return 0
        sleep 0.05
    done
    return 1
}

# Runs the program without any display, as a command: sets STATUS, OUT, ERR and MS.
run_tavimor() {
    local t0 t1
    t0=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$E2E_APP" "$@" >"$E2E_TMP/cmd.out" \
        2>"$E2E_TMP/cmd.err" </dev/null
    STATUS=$?
    t1=$(date +%s%N)
    MS=$(((t1 - t0) / 1000000))
    OUT=$(<"$E2E_TMP/cmd.out")
    ERR=$(<"$E2E_TMP/cmd.err")
}

# Runs a table of cases "arguments|status|stdout pattern|stderr pattern|Running after" in
# order; an empty pattern means nothing printed there. %PID% stands for the acting window.
slowest=0
run_cases() {
    local row args status out_re err_re running problem words
    for row in "$@"; do
        IFS='|' read -r args status out_re err_re running <<<"$row"
        out_re=${out_re//%PID%/$ACTING_PID}
        err_re=${err_re//%PID%/$ACTING_PID}
        read -ra words <<<"$args"
        run_tavimor "${words[@]}"
        ((MS > slowest)) && slowest=$MS
        problem=""
        ((STATUS == status)) || problem+=" status $STATUS, expected $status;"
        if [[ -z $out_re ]]; then [[ -z $OUT ]] || problem+=" stdout '$OUT';"
        else [[ $OUT =~ $out_re && $OUT != *$'\n'* ]] || problem+=" stdout '$OUT' !~ $out_re;"; fi
        if [[ -z $err_re ]]; then [[ -z $ERR ]] || problem+=" stderr '$ERR';"
        else [[ $ERR =~ $err_re && $ERR != *$'\n'* ]] || problem+=" stderr '$ERR' !~ $err_re;"; fi
        if [[ -n $running ]]; then
            [[ $(property Running) == "(<$running>,)" ]] ||
                problem+=" Running is $(property Running), expected $running;"
        fi
        [[ -z $problem ]] || e2e_fail "tavimor $args:$problem"
        echo "ok: tavimor $args -> $STATUS (${MS} ms)"
    done
}

echo "== no window"
run_cases \
    "--split|1||^tavimor: no stopwatch is running; nothing done\$|" \
    "--stop|1||^tavimor: no stopwatch is running; nothing done\$|" \
    "--clear|1||^tavimor: no stopwatch is running; nothing done\$|"
# Two --start at the same moment open one window: the other finds it running.
for side in a b; do
    (cd "$E2E_TMP" && exec env LC_ALL=C "$E2E_APP" --start) >"$E2E_TMP/$side.out" \
        2>"$E2E_TMP/$side.err" &
    pids[$side]=$!
    extra_pids+=("$!")
done
await_windows 1
ended=""
for ((i = 0; i < 200; i++)); do
    for side in a b; do kill -0 "${pids[$side]}" 2>/dev/null || ended=$side; done
    [[ -n $ended ]] && break
    sleep 0.05
done
[[ -n $ended ]] || e2e_fail "two --start at the same moment: neither ended"
other=$([[ $ended == a ]] && echo b || echo a)
wait "${pids[$ended]}"
e2e_expect_equal "the --start that found a window: status" "$?" 1
e2e_expect_match "its line" "$(<"$E2E_TMP/$ended.err")" \
    "^tavimor: Start is not shown in the stopwatch \\(process ${pids[$other]}\\); nothing done\$"
# The one that ended can open no window any more: the one on the bus is the other's.
e2e_expect_equal "windows of two --start at the same moment" "$(owners | wc -l)" 1
kill "${pids[$other]}"
wait "${pids[$other]}" 2>/dev/null
await_windows 0
echo "ok: two --start at the same moment opened one window"
# --start opens a window and starts it.
e2e_launch LC_ALL=C -- --start
await_windows 1
ACTING_PID=$APP_PID
[[ $(property Running) == "(<true>,)" ]] || e2e_fail "--start opened a window that does not run"
e2e_await_display "$RUNNING_RE"

echo "== running and stopped, one window"
start_monitor "$E2E_TMP/monitor.txt"
run_cases \
    "--start|1||^tavimor: Start is not shown in the stopwatch \\(process %PID%\\); nothing done\$|true" \
    "--clear|1||^tavimor: clear is not shown in the stopwatch \\(process %PID%\\); nothing done\$|true" \
    "--split|0|||true" \
    "--stop|0|||false" \
    "--split|1||^tavimor: ZwischenZeit is not shown in the stopwatch \\(process %PID%\\); nothing done\$|false" \
    "--stop|1||^tavimor: Stopp is not shown in the stopwatch \\(process %PID%\\); nothing done\$|false" \
    "--continue|1||^tavimor: there is no run to continue in the stopwatch \\(process %PID%\\); nothing done\$|false"
e2e_read_boxes
mapfile -t lines <"$LOG_FILE"
e2e_kinds "${lines[@]}"
e2e_expect_equal "the log after the commands" "$KINDS" "- STOPP ZWISCHEN START"
e2e_expect_match "the display after --stop" "$DISPLAY_TEXT" "$FINAL_RE"
elapsed=$(property Elapsed | tr -dc '0-9.')
awk -v a="$elapsed" -v b="${lines[1]%% *}" 'BEGIN { exit !(a - b < 0.001 && b - a < 0.001) }' ||
    e2e_fail "Elapsed is $elapsed while stopped; the STOPP line says ${lines[1]%% *}"
run_cases "--clear|0|||false"
e2e_read_boxes
[[ ! -s $LOG_FILE ]] || e2e_fail "--clear left the log: $(cat "$LOG_FILE")"

echo "== the Recorded signal"
await_lines "$E2E_TMP/monitor.txt" "org.tavimor.Tavimor.Recorded" 2 &&
    await_lines "$E2E_TMP/monitor.txt" "{'Running': <false>}" 1 ||
    e2e_fail "the signals of --split and --stop did not come: $(cat "$E2E_TMP/monitor.txt")"
kill "$monitor_pid"
wait "$monitor_pid" 2>/dev/null
monitor_pid=""
recorded=$(grep -o "org.tavimor.Tavimor.Recorded ('[^']*'" "$E2E_TMP/monitor.txt" | sed "s/.*('//; s/'\$//")
mapfile -t signalled <<<"$recorded"
e2e_expect_equal "Recorded signals" "${#signalled[@]}" 2
e2e_expect_match "Recorded for --split" "${signalled[0]}" "$SPLIT_RE"
e2e_expect_match "Recorded for --stop" "${signalled[1]}" "$STOP_RE"
e2e_expect_equal "the STOPP line signalled and logged" "${signalled[1]}" "${lines[1]}"
grep -q "PropertiesChanged ('org.tavimor.Tavimor', {'Running': <false>}" "$E2E_TMP/monitor.txt" ||
    e2e_fail "no PropertiesChanged for Running: $(cat "$E2E_TMP/monitor.txt")"

echo "== malformed calls do nothing"
for call in "$NAME.Start 1" "$NAME.Split x y" "$NAME.Lap" "org.freedesktop.DBus.Properties.Set $NAME Running <true>"; do
    read -ra words <<<"$call"
    gdbus call --session --dest $NAME --object-path $OBJECT --method "${words[@]}" \
        >"$E2E_TMP/call.out" 2>&1 && e2e_fail "the call $call was accepted"
    [[ $(property Running) == "(<false>,)" ]] || e2e_fail "the call $call started the watch"
done
gdbus call --session --dest $NAME --object-path $OBJECT --method $NAME.Start >/dev/null ||
    e2e_fail "the bus method Start failed"
[[ $(property Running) == "(<true>,)" ]] || e2e_fail "the bus method Start did not start"
elapsed=$(property Elapsed)
[[ $elapsed =~ ^\(\<[0-9.e-]+\>,\)$ ]] || e2e_fail "Elapsed is $elapsed while running"

echo "== a window that does not answer"
kill -STOP "$APP_PID"
extra_pids+=("$APP_PID")
run_tavimor --split
kill -CONT "$APP_PID"
e2e_expect_equal "status of a command to a stopped process" "$STATUS" 1
e2e_expect_match "its line" "$ERR" "^tavimor: the stopwatch \\(process $APP_PID\\) did not answer within [0-9]+ ms\$"
# It waits its time for the answer, and then no longer than the slowest command answered so far
# took beyond it (the same start-up and bus, on this machine under its load of the moment),
# with half a second to spare.
answer_ms=$(grep -o '[0-9]* ms$' <<<"$ERR" | tr -dc '0-9')
((MS >= answer_ms)) || e2e_fail "the command gave up on the window after $MS ms, before its $answer_ms ms"
((MS < answer_ms + slowest + 500)) ||
    e2e_fail "the command waited $MS ms for a window that does not answer (at most $answer_ms ms" \
        "beyond the ${slowest} ms of the slowest command answered)"
echo "ok: a frozen window is reported after $MS ms"

echo "== two windows"
first_pid=$APP_PID first_w=$W
e2e_launch LC_ALL=C
await_windows 2
second_pid=$APP_PID
# e2e_launch's search takes a window of either pid or name; this one's own, both together.
W=$(xdotool search --all --onlyvisible --pid "$second_pid" --name '^Tavimor$' | head -n 1)
ACTING_PID=$second_pid
run_cases \
    "--start|0|^tavimor: of 2 stopwatches, the one started last \\(process %PID%\\) pressed Start\$||true" \
    "--clear|1||^tavimor: clear is not shown in the stopwatch started last of 2 \\(process %PID%\\); nothing done\$|true"
first=$(owners | tail -n 1)
[[ $(property Running "$first") == "(<true>,)" ]] || e2e_fail "the first window stopped meanwhile"
# The second ends: the name goes back to the first, which acts alone.
e2e_close
await_windows 1
APP_PID=$first_pid W=$first_w ACTING_PID=$first_pid
run_cases "--stop|0|||false"

echo "== the desktop file's actions"
desktop=${E2E_DESKTOP_FILE:-}
if [[ -z $desktop || ! -f $desktop ]]; then
    echo "skip: no desktop entry given (E2E_DESKTOP_FILE)"
elif ! /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0"); from gi.repository import Gio' 2>/dev/null; then
    echo "skip: GLib's GIO for Python is not installed"
else
    e2e_close
    await_windows 0
    # As a dock or the launcher does: GDesktopAppInfo's launch_action, with the program on PATH.
    mkdir -p "$E2E_TMP/bin"
    ln -s "$E2E_APP" "$E2E_TMP/bin/tavimor"
    launch() {
        PATH=$E2E_TMP/bin:$PATH /usr/bin/python3 -c '
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
assert sys.argv[2] in info.list_actions(), info.list_actions()
info.launch_action(sys.argv[2], None)' "$desktop" "$1" || e2e_fail "could not launch the action $1"
    }
    await_running() {
        local i
        for ((i = 0; i < 200; i++)); do
            [[ $(property Running) == "(<$1>,)" ]] && return 0
            sleep 0.05
        done
        e2e_fail "Running never became $1 after the action"
    }
    launch Start
    await_windows 1
    await_running true
    launched=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$NAME" | grep -o '[0-9]\+' | tail -n 1)
    extra_pids+=("$launched")
    start_monitor "$E2E_TMP/monitor2.txt"
    launch Split
    await_lines "$E2E_TMP/monitor2.txt" ZWISCHEN 1 || e2e_fail "the action Split recorded nothing"
    launch Stop
    await_running false
    echo "ok: the actions Start, Split and Stop"
fi

echo "PASS: commands stopped, running and with no window; two windows; a frozen window (slowest answered command ${slowest} ms); the bus interface; the desktop actions"
