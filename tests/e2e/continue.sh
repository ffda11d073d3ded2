#!/usr/bin/env bash
# A run continued in the real program: started, split twice and killed with SIGKILL, the next
# start offers the run in its notice; its Continue button puts the run's records back into the
# log exactly and the watch runs on from the run's START: one more split and a STOPP, whose
# elapsed time lies between what the test's clock readings around the START and STOPP presses
# allow. The new journal holds the run after its notes, the old one says where it went on.
# Closed while running, the run is offered again; Leave takes the offer away and changes
# nothing on disk, so the next start offers it once more. --continue opens a window and
# continues the run at once: only the run still on comes back. A window with no run to offer
# says so. Of two windows offering the same run, only the first to continue it has it.
#
# With E2E_PART=boot: the run continued by a program that sees another boot of the machine
# (its boot identity, /proc/sys/kernel/random/boot_id, replaced in a mount namespace of its
# own) counts from the wall clock and says so in the notice; skipped where no mount namespace
# can be made.
# Usage: continue.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
pixels=$here/../wine/screen_pixels.py

e2e_begin "$@"
journals=$XDG_STATE_HOME/tavimor

# The notice's place (NoticeDesign: 280 x 46 pixels at the window's top left) and its offer's
# two buttons, stacked at its end.
readonly CONTINUE_X=237 CONTINUE_Y=12 LEAVE_X=237 LEAVE_Y=34

now() { date +%s.%N; }

# Whether the notice shows: its back colour, a pale yellow, in its margin.
notice_shown() {
    xwd -silent -id "$W" >"$E2E_TMP/window.xwd" || e2e_fail "xwd could not read the window"
    [[ $(python3 "$pixels" "$E2E_TMP/window.xwd" pixel 3 43) == ffffc0 ]]
}

# Waits up to 10 s for the notice to show (or, with "gone", to go).
await_notice() {
    local i
    for ((i = 0; i < 200; i++)); do
        if [[ ${1:-shown} == gone ]]; then notice_shown || return 0; else notice_shown && return 0; fi
        sleep 0.05
    done
    e2e_fail "the notice did not ${1:-show} within 10 s"
}

newest_journal() { ls -1 "$journals"/tavimor-*.log | sort | tail -n 1; }

# Starts a run, splits it `splits` times and kills the program. Sets RUN (the log's lines,
# newest first), BEFORE_START and AFTER_START (the test's clock around the START press) and
# FIRST (the killed session's journal).
killed_run() {
    local splits=$1 i expected=""
    e2e_launch
    BEFORE_START=$(now)
    e2e_press $LOWER_X $LOWER_Y # Start
    e2e_await_display "$RUNNING_RE"
    AFTER_START=$(now)
    for ((i = 0; i < splits; i++)); do
        e2e_press $TOP_X $TOP_Y # ZwischenZeit
        expected+="ZWISCHEN "
    done
    e2e_read_boxes
    mapfile -t RUN <"$LOG_FILE"
    e2e_kinds "${RUN[@]}"
    e2e_expect_equal "the run before the kill" "$KINDS" "${expected}START"
    FIRST=$(newest_journal)
    kill -KILL "$APP_PID"
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
    [[ -e $FIRST.lock ]] || e2e_fail "no lock file beside the journal $FIRST"
    sleep 1 # the next session's journal gets a name of its own second
}

# Fails unless an elapsed text ($3) lies where the test's clock readings allow, for a run
# started between BEFORE_START and AFTER_START and read between $1 and $2; $4 names it.
expect_elapsed_between() {
    local elapsed lowest highest
    elapsed=$(e2e_hundredths "$3")
    read -r lowest highest < <(awk -v a="$AFTER_START" -v b="$BEFORE_START" -v r="$1" \
        -v s="$2" 'BEGIN { printf "%d %d\n", (r - a) * 100 - 1, (s - b) * 100 + 1 }')
    ((elapsed >= lowest && elapsed <= highest)) ||
        e2e_fail "$4: ${elapsed} hundredths, not between $lowest and $highest"
}

if [[ ${E2E_PART:-} == boot ]]; then
    echo other-boot >"$E2E_TMP/boot_id"
    unshare -m sh -c "mount --bind '$E2E_TMP/boot_id' /proc/sys/kernel/random/boot_id" \
        2>"$E2E_TMP/unshare.err" ||
        e2e_skip "no mount namespace to give the program another boot identity: $(cat "$E2E_TMP/unshare.err")"
    killed_run 1
    # The program in a mount namespace whose boot identity is another; the same process.
    printf '%s\n' '#!/bin/sh' \
        "exec unshare -m sh -c 'mount --bind \"\$0\" /proc/sys/kernel/random/boot_id && exec \"\$@\"' \"$E2E_TMP/boot_id\" \"$E2E_APP\" \"\$@\"" \
        >"$E2E_TMP/other-boot"
    chmod +x "$E2E_TMP/other-boot"
    E2E_APP=$E2E_TMP/other-boot e2e_launch
    await_notice
    e2e_press $CONTINUE_X $CONTINUE_Y
    before_read=$(now)
    e2e_read_boxes
    after_read=$(now)
    # The notice now says that the wall clock counts, for a few seconds.
    notice_shown || e2e_fail "after another boot the notice does not say the wall clock counts"
    e2e_expect_equal "the log continued" "$(cat "$LOG_FILE")" "$(printf '%s\n' "${RUN[@]}")"
    # The wall clock's start is kept to the microsecond, as the monotonic one's.
    expect_elapsed_between "$before_read" "$after_read" "$DISPLAY_TEXT" \
        "continued after another boot"
    grep -q $'^# Run started: .* boot other-boot\r$' "$(newest_journal)" ||
        e2e_fail "the continued run's note names another boot: $(grep '^# Run' "$(newest_journal)")"
    echo "PASS: continued after another boot, from the wall clock, which the notice says"
    exit 0
fi

# 1. A run killed: Start, two splits, SIGKILL.
killed_run 2
run=("${RUN[@]}")
first=$FIRST

# 2. The next start offers it; Continue puts it back and the watch runs on from its START:
# one more split and a STOPP.
e2e_launch
await_notice
e2e_press $CONTINUE_X $CONTINUE_Y
await_notice gone
e2e_read_boxes
e2e_expect_equal "the log continued" "$(cat "$LOG_FILE")" "$(printf '%s\n' "${run[@]}")"
e2e_expect_match "the display continued" "$DISPLAY_TEXT" "$RUNNING_RE"
e2e_press $TOP_X $TOP_Y # ZwischenZeit
before_stop=$(now)
e2e_press $LOWER_X $LOWER_Y # Stopp
e2e_await_display "$FINAL_RE"
after_stop=$(now)
mapfile -t lines <"$LOG_FILE"
e2e_kinds "${lines[@]}"
e2e_expect_equal "the run continued and stopped" "$KINDS" \
    "- STOPP ZWISCHEN ZWISCHEN ZWISCHEN START"
expect_elapsed_between "$before_stop" "$after_stop" "${lines[1]}" "the STOPP of the continued run"
second=$(newest_journal)
[[ $second != "$first" ]] || e2e_fail "no journal of the second session"
tail -n 1 "$first" | grep -qx "# Continued in $(basename "$second")"$'\r' ||
    e2e_fail "the old journal does not say where it went on: $(tail -n 2 "$first" | cat -A)"
[[ -e $first.lock ]] && e2e_fail "the old session's lock file is left"
grep -v '^# Run started: ' "$second" | tail -n +4 >"$E2E_TMP/records"
printf '%s\r\n' "${run[2]}" "# Continued from $(basename "$first")" "${run[1]}" "${run[0]}" \
    "${lines[2]}" "${lines[1]}" "" >"$E2E_TMP/expected"
cmp -s "$E2E_TMP/records" "$E2E_TMP/expected" ||
    e2e_fail "the new journal: $(diff <(cat -A "$E2E_TMP/expected") <(cat -A "$E2E_TMP/records"))"
echo "killed, offered, continued and stopped: the log as it was, the elapsed time from the START"

# 3. Closed while running: offered again; Leave takes the offer away and changes nothing.
e2e_press $LOWER_X $LOWER_Y # Start
e2e_await_display "$RUNNING_RE"
e2e_read_boxes
mapfile -t run <"$LOG_FILE"
e2e_close
sleep 1
e2e_launch
await_notice
before=$(cat "$journals"/*.log | md5sum)
e2e_press $LEAVE_X $LEAVE_Y
await_notice gone
e2e_expect_equal "journals after leaving" "$(cat "$journals"/*.log | md5sum)" "$before"
e2e_close
sleep 1

# 4. --continue opens a window and continues the run at once: only the run still on comes back.
e2e_launch -- --continue
for ((i = 0; i < 200; i++)); do
    e2e_read_boxes
    [[ -s $LOG_FILE ]] && break
    sleep 0.05
done
e2e_expect_equal "the log continued by --continue" "$(cat "$LOG_FILE")" "${run[0]}"
e2e_expect_match "running after --continue" "$DISPLAY_TEXT" "$RUNNING_RE"
e2e_press $LOWER_X $LOWER_Y # Stopp
e2e_close
sleep 1

# 5. Nothing left to continue: --continue opens a window that says so, for a few seconds.
e2e_launch -- --continue
await_notice
await_notice gone
e2e_close

# 6. Two windows offer the same run: the first to continue it has it, the other says so.
killed_run 1
e2e_launch
first_pid=$APP_PID first_w=$W
e2e_launch
# e2e_launch's search takes a window of either pid or name; this one's own, both together.
second_w=""
for ((i = 0; i < 200 && ${#second_w} == 0; i++)); do
    second_w=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Tavimor$' | head -n 1)
    sleep 0.05
done
[[ -n $second_w ]] || e2e_fail "the second window did not show within 10 s"
W=$second_w
xdotool windowmove "$W" 420 0 # side by side: a press reaches the window it is meant for
await_notice
W=$first_w
await_notice
e2e_press $CONTINUE_X $CONTINUE_Y
await_notice gone
W=$second_w
e2e_press $CONTINUE_X $CONTINUE_Y
sleep 0.5
notice_shown || e2e_fail "the second window does not say that another has the run"
e2e_close
APP_PID=$first_pid W=$first_w
e2e_read_boxes
e2e_expect_equal "the run in the first window" "$(cat "$LOG_FILE")" "$(printf '%s\n' "${RUN[@]}")"
e2e_expect_equal "journals that continued the run" \
    "$(grep -l "^# Continued from $(basename "$FIRST")" "$journals"/*.log | wc -l)" 1
e2e_close
echo "PASS: a run killed or closed is offered, continued exactly, left, and continued by --continue; of two windows one continues it"
