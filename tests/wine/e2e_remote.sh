#!/usr/bin/env bash
# tavimor.exe --start, --split, --stop and --clear under Wine, sent to the open window: with no
# window open, in each state of one window (the exit status, the line, the log afterwards),
# malformed messages of the command's kind ignored, the taskbar button's toolbar clicked by the
# message Windows sends for a click, two windows open (the one started last acts, and the
# line says which), and two --start at the same moment with none open (one window opens).
# Usage: e2e_remote.sh TAVIMOR_EXE WINDOW_QUERY_EXE
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8

readonly KIND=0x54564D52       # the commands' COPYDATASTRUCT::dwData
readonly THBN_CLICKED=0x1800   # WM_COMMAND's high word for a toolbar button's click
readonly WM_COMMAND=0x111
readonly NOT_RUNNING='^tavimor.exe: no stopwatch is running; nothing done$'

wine_e2e_begin "$@"

# The log's records, newest first, into KINDS (START, ZWISCHEN, STOPP, - for the empty line).
read_kinds() {
    # In front, as the two windows open in the same place.
    xdotool windowactivate --sync "$W" >/dev/null 2>&1 || true
    wine_read_log
    wine_log_lines
    e2e_kinds "${LOG_LINES[@]}"
}

# 1. No window open: nothing to act on, said on standard error.
for option in --split --stop --clear; do
    run_command "$option" 1 '^$' "$NOT_RUNNING"
done

# 2. --start with no window opens one and starts it.
wine_e2e_launch -- --start
read_kinds
e2e_expect_equal "--start opened and started" "$KINDS" START

# 3. Each command in each state of the window.
shown() { echo "^tavimor.exe: $1 is not shown in the stopwatch \\(process [0-9]+\\); nothing done\$"; }
# option | exit status | output | error | the log afterwards
cases=(
    "--start|1|^\$|$(shown Start)|START"
    "--clear|1|^\$|$(shown clear)|START"
    "--split|0|^\$|^\$|ZWISCHEN START"
    "--stop|0|^\$|^\$|- STOPP ZWISCHEN START"
    "--stop|1|^\$|$(shown Stopp)|- STOPP ZWISCHEN START"
    "--split|1|^\$|$(shown ZwischenZeit)|- STOPP ZWISCHEN START"
    "--clear|0|^\$|^\$|"
)
for row in "${cases[@]}"; do
    IFS='|' read -r option status out err expected <<<"$row"
    run_command "$option" "$status" "$out" "$err"
    read_kinds
    e2e_expect_equal "$option: the log" "$KINDS" "$expected"
done

# 4. Messages of the commands' kind that name no command are ignored (answer 0); a command's
# name acts (1) or finds its button hidden (2).
# kind | text | answer | the log afterwards
messages=(
    "$KIND|start|0|"
    "$KIND|Start |0|"
    "$KIND| Start|0|"
    "$KIND|StartStartStartStart|0|"
    "$KIND||0|"
    "0x1|Start|0|"
    "$KIND|Start|1|START"
    "$KIND|Start|2|START"
)
for row in "${messages[@]}"; do
    IFS='|' read -r kind text answer expected <<<"$row"
    got=$(wine_query copydata Tavimor "$kind" "$text" | tr -d '\r') || e2e_fail "no window"
    e2e_expect_equal "message '$text' of kind $kind: answer" "$got" "$answer"
    read_kinds
    e2e_expect_equal "message '$text' of kind $kind: the log" "$KINDS" "$expected"
done

# 5. The taskbar button's toolbar, clicked as Windows reports a click: WM_COMMAND with
# THBN_CLICKED and the button's id. The watch runs.
# button id | the log afterwards
clicks=(
    "1|- STOPP START"
    "2|"
    "1|START"
    "2|ZWISCHEN START"
    "3|ZWISCHEN START"
)
for row in "${clicks[@]}"; do
    IFS='|' read -r id expected <<<"$row"
    wine_query send Tavimor $WM_COMMAND $(((THBN_CLICKED << 16) | id)) 0 >/dev/null ||
        e2e_fail "no window"
    read_kinds
    e2e_expect_equal "toolbar button $id: the log" "$KINDS" "$expected"
done

# 6. Two windows: the one started last acts, and the line says so.
FIRST=$W
FIRST_PID=$APP_PID
wine_e2e_launch
SECOND=""
for ((i = 0; i < 100; i++)); do
    SECOND=$(xdotool search --onlyvisible --name '^Tavimor$' 2>/dev/null | grep -vx "$FIRST" |
        head -n 1)
    [[ -n $SECOND ]] && break
    sleep 0.1
done
[[ -n $SECOND ]] || e2e_fail "the second window did not appear"
SECOND_PID=$APP_PID
run_command --split 1 '^$' \
    '^tavimor.exe: ZwischenZeit is not shown in the stopwatch started last of 2 \(process [0-9]+\); nothing done$'
run_command --start 0 \
    '^tavimor.exe: of 2 stopwatches, the one started last \(process [0-9]+\) pressed Start$' '^$'
W=$SECOND
read_kinds
e2e_expect_equal "two windows: the second's log" "$KINDS" START
W=$FIRST
read_kinds
e2e_expect_equal "two windows: the first's log" "$KINDS" "ZWISCHEN START"

# With the second closed, the first acts again, and the line is not needed.
W=$SECOND
APP_PID=$SECOND_PID
xdotool windowactivate --sync "$W" >/dev/null 2>&1 || true
wine_close
run_command --stop 0 '^$' '^$'
W=$FIRST
APP_PID=$FIRST_PID
read_kinds
e2e_expect_equal "the first again: the log" "$KINDS" "- STOPP ZWISCHEN START"
xdotool windowactivate --sync "$W" >/dev/null 2>&1 || true
wine_close
e2e_expect_equal "the first window's exit status" "$APP_STATUS" 0
echo "PASS"

# 7. Two --start at the same moment with no window open: one window opens and starts; the other
# command waits for it, finds it running and says so.
declare -A pids
for side in a b; do
    (cd "$E2E_TMP" && exec timeout -k 5 60 "$WINE" "$E2E_APP" --start) \
        >"$E2E_TMP/$side.out" 2>"$E2E_TMP/$side.err" &
    pids[$side]=$!
done
ended=""
for ((i = 0; i < 600; i++)); do
    for side in a b; do kill -0 "${pids[$side]}" 2>/dev/null || ended=$side; done
    [[ -n $ended ]] && break
    sleep 0.1
done
[[ -n $ended ]] || e2e_fail "two --start at the same moment: neither ended within 60 s"
wait "${pids[$ended]}"
e2e_expect_equal "the --start that found a window: status" "$?" 1
e2e_expect_match "its line" "$(tr -d '\r' <"$E2E_TMP/$ended.err" | grep -v ':fixme:')" \
    "$(shown Start)"
other=$([[ $ended == a ]] && echo b || echo a)
sleep 1
e2e_expect_equal "windows of two --start at the same moment" \
    "$(xdotool search --onlyvisible --name '^Tavimor$' 2>/dev/null | wc -l)" 1
W=$(xdotool search --onlyvisible --name '^Tavimor$' | head -n 1)
APP_PID=${pids[$other]}
read_kinds
e2e_expect_equal "the window of two --start: the log" "$KINDS" START
wine_close
