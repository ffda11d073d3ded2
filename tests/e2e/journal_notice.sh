#!/usr/bin/env bash
# The journal's notice on the real program under the openbox window manager: when the journal
# cannot keep the records, the keys typed next still reach the stopwatch, the window stays the
# active one, and every record is in the log. Two faults: a journal folder that is a file (told
# at start), and a disk that fills up in the middle of a run, through the fault injector
# (E2E_JOURNAL_FAULTS, journal_faults.c: the journal's writes fail with ENOSPC), which needs no
# root. A real full tmpfs is the part of journal_faults.sh that may mount one.
# Usage: journal_notice.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C

e2e_begin "$@"
[[ -n ${E2E_JOURNAL_FAULTS:-} ]] || e2e_fail "E2E_JOURNAL_FAULTS names no injector"
e2e_window_manager --sm-disable

active() { xdotool getactivewindow 2>/dev/null; }
await_active() {
    local i
    for ((i = 0; i < 100; i++)); do
        [[ $(active) == "$W" ]] && return 0
        sleep 0.05
    done
    e2e_fail "$1: the active window is $(active), not the stopwatch's $W"
}
await_told() {
    local i
    for ((i = 0; i < 600; i++)); do
        grep -q "records are not kept on disk" "$E2E_TMP/app.err" && return 0
        sleep 0.05
    done
    e2e_fail "the journal's problem was not told"
}
# The kinds of the log's records, newest first ("-" for the empty line after a run), in KINDS.
read_kinds() {
    local lines
    e2e_read_boxes
    mapfile -t lines <"$LOG_FILE"
    e2e_kinds "${lines[@]}"
}

# 1. A journal folder that is a file: the notice is there from the start. Whatever a window
# manager does with it, the keys typed next go to the stopwatch.
: >"$E2E_TMP/not-a-folder"
e2e_launch -- --journal-dir "$E2E_TMP/not-a-folder"
await_told
sleep 0.5  # time for a window manager to hand the focus on, if anything asked for it
await_active "with the notice from the start"
xdotool key s sleep 0.2 key z sleep 0.2 key z sleep 0.2 key s
read_kinds
e2e_expect_equal "keys typed with the notice up" "$KINDS" "- STOPP ZWISCHEN ZWISCHEN START"
e2e_expect_equal "problems told on stderr" "$(grep -c 'records are not kept on disk' "$E2E_TMP/app.err")" 1
e2e_close
e2e_expect_equal "exit status" "$APP_STATUS" 0

# 2. The disk full in the middle of a run: once the flag file exists, the injector fails the
# journal's writes as a full disk does.
journals=$E2E_TMP/journals
full=$E2E_TMP/disk-full
faults=$E2E_TMP/faults.log
mkdir "$journals"
e2e_launch LD_PRELOAD="$E2E_JOURNAL_FAULTS" TAVIMOR_FAULT_FLAG="$full" TAVIMOR_FAULT_DIR="$journals" \
    TAVIMOR_FAULT_CALLS=write TAVIMOR_FAULT_LOG="$faults" -- --journal-dir "$journals"
await_active "before the disk fills"
xdotool key s  # Start: the journal's head and the first record are written
for ((i = 0; i < 100; i++)); do
    [[ -n $(find "$journals" -name 'tavimor-*.log' -size +0 2>/dev/null) ]] && break
    sleep 0.05
done
[[ -n $(find "$journals" -name 'tavimor-*.log' -size +0) ]] || e2e_fail "the journal was not written"
touch "$full"
# Z until a write fails (the first record after the disk fills).
splits=0
for ((n = 0; n < 300; n++)); do
    xdotool key z
    splits=$((splits + 1))
    sleep 0.05
    grep -q "records are not kept on disk" "$E2E_TMP/app.err" && break
done
await_told
sleep 0.5
await_active "after the journal's problem in a run"
xdotool key z sleep 0.2 key z sleep 0.2 key s
splits=$((splits + 2))
expected="- STOPP"
for ((n = 0; n < splits; n++)); do expected+=" ZWISCHEN"; done
read_kinds
e2e_expect_equal "keys typed with the disk full" "$KINDS" "$expected START"
grep -q "No space left on device" "$E2E_TMP/app.err" ||
    e2e_fail "the cause is not a full disk: $(cat "$E2E_TMP/app.err")"
[[ -s $faults ]] || e2e_fail "the injector failed no write (is LD_PRELOAD honoured?)"
kill -TERM "$APP_PID"
e2e_await_exit
e2e_expect_equal "exit status after SIGTERM" "$APP_STATUS" 0

echo "PASS: keys typed while the journal's notice is up reach the stopwatch (folder a file, disk full)"
