#!/usr/bin/env bash
# A run continued in the real program: started, split and killed with SIGKILL, the next start
# offers the run in its notice; its Continue button puts the run's records back into the log
# exactly and the watch runs on from the run's START (the elapsed time lies between what the
# clocks around the presses allow); the new journal holds the run after its notes, the old one
# says where it went on. Closed while running, the run is offered again; Leave takes the offer
# away and changes nothing on disk, so the next start offers it once more. --continue opens a
# window and continues the run at once. A window with no run to offer says so.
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

# 1. A run killed: Start, a split, SIGKILL.
e2e_launch
before_start=$(now)
e2e_press $LOWER_X $LOWER_Y # Start
e2e_await_display "$RUNNING_RE"
after_start=$(now)
e2e_press $TOP_X $TOP_Y # ZwischenZeit
e2e_read_boxes
mapfile -t run <"$LOG_FILE"
e2e_kinds "${run[@]}"
e2e_expect_equal "the run before the kill" "$KINDS" "ZWISCHEN START"
first=$(newest_journal)
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
[[ -e $first.lock ]] || e2e_fail "no lock file beside the journal $first"
sleep 1 # the next session's journal gets a name of its own second

# 2. The next start offers it; Continue puts it back and the watch runs on from its START.
e2e_launch
await_notice
e2e_press $CONTINUE_X $CONTINUE_Y
await_notice gone
before_read=$(now)
e2e_read_boxes
after_read=$(now)
e2e_expect_equal "the log continued" "$(cat "$LOG_FILE")" "$(printf '%s\n' "${run[@]}")"
e2e_expect_match "the display continued" "$DISPLAY_TEXT" "$RUNNING_RE"
elapsed=$(e2e_hundredths "$DISPLAY_TEXT")
read -r lowest highest < <(awk -v a="$after_start" -v b="$before_start" -v r="$before_read" \
    -v s="$after_read" 'BEGIN { printf "%d %d\n", (r - a) * 100 - 1, (s - b) * 100 + 1 }')
((elapsed >= lowest && elapsed <= highest)) ||
    e2e_fail "continued at ${elapsed} hundredths, not between $lowest and $highest"
second=$(newest_journal)
[[ $second != "$first" ]] || e2e_fail "no journal of the second session"
tail -n 1 "$first" | grep -qx "# Continued in $(basename "$second")"$'\r' ||
    e2e_fail "the old journal does not say where it went on: $(tail -n 2 "$first" | cat -A)"
[[ -e $first.lock ]] && e2e_fail "the old session's lock file is left"
grep -v '^# Run started: ' "$second" | tail -n +4 >"$E2E_TMP/records"
printf '%s\r\n' "${run[1]}" "# Continued from $(basename "$first")" "${run[0]}" >"$E2E_TMP/expected"
cmp -s "$E2E_TMP/records" "$E2E_TMP/expected" ||
    e2e_fail "the new journal: $(diff <(cat -A "$E2E_TMP/expected") <(cat -A "$E2E_TMP/records"))"
echo "killed, offered and continued: the log as it was, the elapsed time from the START"

# 3. Closed while running: offered again; Leave takes the offer away and changes nothing.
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

# 4. --continue opens a window and continues the run at once.
e2e_launch -- --continue
for ((i = 0; i < 200; i++)); do
    e2e_read_boxes
    [[ -s $LOG_FILE ]] && break
    sleep 0.05
done
e2e_expect_equal "the log continued by --continue" "$(cat "$LOG_FILE")" \
    "$(printf '%s\n' "${run[@]}")"
e2e_expect_match "running after --continue" "$DISPLAY_TEXT" "$RUNNING_RE"
e2e_press $LOWER_X $LOWER_Y # Stopp
e2e_close
sleep 1

# 5. Nothing left to continue: --continue opens a window that says so, for a few seconds.
e2e_launch -- --continue
await_notice
await_notice gone
e2e_close
echo "PASS: a run killed or closed is offered, continued exactly, left, and continued by --continue"
