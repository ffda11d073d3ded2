#!/usr/bin/env bash
# tavimor.exe under Wine continuing a run that an earlier session left on, in a journal folder
# of the test's own: a run started and split, the program killed hard (SIGKILL of its Wine
# process); the next window offers the run in its notice, with two buttons (their accessible
# names, the log menu's entries) and "tavimor.exe --continue" continues it: the log's lines
# back byte for byte, the watch running, each journal naming the other. Killed again, the run
# is offered again; Leave, clicked with the mouse, keeps the focus where it was and takes the
# offer away, and --continue then does nothing (exit 1). A window opened by --continue
# continues the run of the window closed while running; Continue clicked with the mouse
# continues the next one, and the keys go on acting; so does the log menu's Continue last run.
# A window opened by --continue with no run says so. A run with two splits killed, continued,
# split once more and stopped: its STOPP lies between the test's clock readings.
# Usage: e2e_continue.sh TAVIMOR_EXE WINDOW_QUERY_EXE ACCESSIBILITY_PROBE_EXE
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8  # 24-hour time, point as decimal separator

PROBE=$(realpath "${3:?path of accessibility_probe.exe}")
wine_e2e_begin "$1" "$2"

# The offer's buttons, stacked at the notice's right end (NoticeDesign at 96 dpi: the notice
# 280 x 46 pixels at the client's corner, with a border; the buttons 80 pixels wide, 3 from
# the border).
readonly CONTINUE_X=236 CONTINUE_Y=13
readonly LEAVE_X=236 LEAVE_Y=32
readonly DATE_TIME='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}'
readonly NO_OFFER='^tavimor.exe: there is no run to continue in the stopwatch \(process [0-9]+\); nothing done$'

probe() { wine_run 60 "$PROBE" "$@" | tr -d '\r'; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The log's records, newest first, into KINDS; LOG_TEXT is the log byte for byte.
read_kinds() {
    wine_read_log
    wine_log_lines
    e2e_kinds "${LOG_LINES[@]}"
    LOG_TEXT=$(cat "$LOG_FILE"; echo x)
}

# launch FOLDER [ARGUMENTS...]: the stopwatch with its journal in FOLDER.
launch() {
    local folder=$1
    shift
    wine_e2e_launch LC_ALL=en_GB.UTF-8 -- --journal-dir "$(windows_path "$folder")" "$@"
}

# Ends the program at once, as a crash does: SIGKILL of its Wine process (timeout's child,
# which the Wine loader turned into tavimor.exe), nothing written at its end.
kill_hard() {
    local process i
    process=$(pgrep -P "$APP_PID" | head -n 1)
    [[ -n $process ]] || e2e_fail "no Wine process of tavimor.exe under $APP_PID"
    kill -9 "$process"
    for ((i = 0; i < 100; i++)); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    # timeout ends as its command did: killed.
    wait "$APP_PID" 2>/dev/null
    e2e_expect_equal "the status of the killed program" "$?" 137
    APP_PID=""
}

# await_notice PATTERN: waits up to 10 s for the notice to show a text matching PATTERN, into
# NOTICE.
await_notice() {
    local i
    for ((i = 0; i < 100; i++)); do
        NOTICE=$(wine_query notice Tavimor | tr -d '\r') && [[ $NOTICE =~ $1 ]] && return 0
        sleep 0.1
    done
    e2e_fail "the notice shows '$NOTICE', not $1"
}

# await_no_notice WHAT: waits up to 5 s for the notice to go.
await_no_notice() {
    local i
    for ((i = 0; i < 50; i++)); do
        wine_query notice Tavimor >/dev/null || return 0
        sleep 0.1
    done
    e2e_fail "$1: the notice still shows '$(wine_query notice Tavimor | tr -d '\r')'"
}

# Opens the log's context menu and chooses the entry N places from its end (Up N times,
# Return). Its end: "Open journal folder", the run's two entries while one is offered, then the
# two settings.
menu_choose() {
    local i
    xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 click 3
    for ((i = 0; i < 50; i++)); do
        wine_query menu && break
        sleep 0.1
    done
    ((i < 50)) || e2e_fail "the log's menu did not open"
    for ((i = 0; i < $1; i++)); do xdotool key Up; done
    xdotool key Return
}

# The names of the journal files in a folder, one a line.
journals() {
    local file
    for file in "$1"/tavimor-*.log; do
        [[ -f $file ]] && basename "$file"
    done
}

# Waits until the display line shows the watch running, and its ticks run.
expect_running() {
    e2e_await_display "$RUNNING_RE"
    e2e_expect_equal "$1: ticking" "$(wine_query ticking Tavimor | tr -d '\r')" 1
}

folder=$E2E_TMP/journal
mkdir -p "$folder"

# 1. A run started and split, then the program killed hard.
launch "$folder"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key s sleep 0.3 key z
read_kinds
e2e_expect_equal "the first run" "$KINDS" "ZWISCHEN START"
first_log=$LOG_TEXT
split=${LOG_LINES[0]}
kill_hard
old=$(journals "$folder")
[[ $(wc -l <<<"$old") == 1 ]] || e2e_fail "journals after the first session: $old"

# 2. The next window offers it: the notice's text and buttons, as a screen reader has them.
launch "$folder"
await_notice "^A run of $DATE_TIME was still on, with 2 records\.\$"
offer=$NOTICE
names=$(probe names Tavimor) || e2e_fail "the probe cannot reach the window"
grep -Fq "Static|$offer|" <<<"$names" || e2e_fail "the notice's accessible name: $names"
for caption in Continue Leave; do
    grep -Eq "^Button\|$caption\|.*\|1\$" <<<"$names" || e2e_fail "no shown button $caption: $names"
done

# --continue: the run goes on here, its lines back in the log exactly, and the journals say
# where it went.
run_command --continue 0 '^$' '^$'
await_no_notice "after --continue"
read_kinds
e2e_expect_equal "the log after --continue" "$LOG_TEXT" "$first_log"
expect_running "after --continue"
(($(e2e_hundredths "$DISPLAY_TEXT") >= $(e2e_hundredths "$split"))) ||
    e2e_fail "the run continued from '$DISPLAY_TEXT', before its split '$split'"
new=$(journals "$folder" | grep -vx "$old")
[[ $(wc -l <<<"$new") == 1 ]] || e2e_fail "journals after --continue: $(journals "$folder")"
journal=$(tail -n +4 "$folder/$new"; echo x)
start_note=$'# Run started: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+ [-+][0-9]{2}:[0-9]{2}, monotonic [0-9.]+, boot [^\r]*\r\n'
e2e_expect_match "the new journal" "$journal" \
    "^${LOG_LINES[1]}"$'\r\n'"${start_note}# Continued from ${old//./\\.}"$'\r\n'"${split}"$'\r\nx$'
e2e_expect_match "the old journal's end" "$(cat "$folder/$old"; echo x)" \
    $'\r\n'"# Continued in ${new//./\\.}"$'\r\nx$'
xdotool key z
read_kinds
e2e_expect_equal "Z after --continue" "$KINDS" "ZWISCHEN ZWISCHEN START"
kill_hard

# 3. Offered again, now from the newer journal; Leave, clicked with the mouse, takes it away
# and leaves the focus in the log.
launch "$folder"
await_notice "^A run of $DATE_TIME was still on, with 3 records\.\$"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1
focus=$(probe focus Tavimor)
e2e_expect_match "the focus before Leave" "$focus" '^Edit '
xdotool mousemove --window "$W" $LEAVE_X $LEAVE_Y click 1
await_no_notice "after Leave"
e2e_expect_equal "the focus after Leave" "$(probe focus Tavimor)" "$focus"
read_kinds
e2e_expect_equal "the log after Leave" "$KINDS" ""
run_command --continue 1 '^$' "$NO_OFFER"
await_notice '^There is no run to continue\.$'
# A new run of this window's, closed while on: the journal keeps it as ended while running.
xdotool key s
read_kinds
e2e_expect_equal "S after Leave" "$KINDS" "START"
started=("${LOG_LINES[@]}")
# The menu has no run entries now: the fourth entry from its end is Copy as CSV again.
wine_query clear || e2e_fail "cannot empty the clipboard"
menu_choose 4
for ((i = 0; i < 50; i++)); do
    csv=$(wine_query clipboard | tr -d '\r') && [[ -n $csv ]] && break
    sleep 0.1
done
e2e_expect_match "the fourth entry from the menu's end after Leave" "$csv" $'^run,kind,.*\n1,START,'
wine_close
e2e_expect_equal "exit status after closing while running" "$APP_STATUS" 0

# 4. A window opened by --continue continues it at once.
launch "$folder" --continue
for ((i = 0; i < 50; i++)); do
    read_kinds
    [[ $KINDS == START ]] && break
    sleep 0.1
done
e2e_expect_equal "the log of a window opened by --continue" "${LOG_LINES[*]}" "${started[*]}"
expect_running "opened by --continue"
run_command --continue 1 '^$' "$NO_OFFER"
kill_hard

# 5. Continue, clicked with the mouse: the focus goes where a start puts it (Stopp), never to
# the notice's button, and the keys go on acting on the watch.
launch "$folder"
await_notice "^A run of $DATE_TIME was still on, with 1 record\.\$"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1
xdotool mousemove --window "$W" $CONTINUE_X $CONTINUE_Y click 1
await_no_notice "after Continue"
e2e_expect_match "the focus after Continue" "$(probe focus Tavimor)" '^Button [0-9]+ Stopp$'
xdotool key z
read_kinds
e2e_expect_equal "Z after Continue" "$KINDS" "ZWISCHEN START"
expect_running "after Continue"
clicked_log=$LOG_TEXT
kill_hard

# 6. The log's menu has the run's entries while it is offered: Continue last run, the fourth
# from its end, continues it.
launch "$folder"
await_notice "^A run of $DATE_TIME was still on, with 2 records\.\$"
menu_choose 4
await_no_notice "after Continue last run"
read_kinds
e2e_expect_equal "the log after Continue last run" "$LOG_TEXT" "$clicked_log"
expect_running "after Continue last run"
xdotool key s
read_kinds
e2e_expect_equal "S after Continue last run" "$KINDS" "- STOPP ZWISCHEN START"
wine_close
e2e_expect_equal "exit status after Continue last run" "$APP_STATUS" 0

# 7. --continue with no run: the window opens empty and says so.
empty=$E2E_TMP/empty
mkdir -p "$empty"
launch "$empty" --continue
await_notice '^There is no run to continue\.$'
read_kinds
e2e_expect_equal "the log with no run to continue" "$KINDS" ""
wine_close
e2e_expect_equal "exit status with no run" "$APP_STATUS" 0

# 8. A run with two splits killed hard, continued, split once more and stopped: the STOPP's
# elapsed time lies between what the test's clock readings around the START and the STOPP
# presses allow.
timed=$E2E_TMP/timed
mkdir -p "$timed"
launch "$timed"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1
before_start=$(date +%s.%N)
xdotool key s
e2e_await_display "$RUNNING_RE"
after_start=$(date +%s.%N)
xdotool key z sleep 0.3 key z
read_kinds
e2e_expect_equal "the timed run" "$KINDS" "ZWISCHEN ZWISCHEN START"
kill_hard
launch "$timed"
await_notice "^A run of $DATE_TIME was still on, with 3 records\.\$"
run_command --continue 0 '^$' '^$'
await_no_notice "after --continue of the timed run"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key z
before_stop=$(date +%s.%N)
xdotool key s
e2e_await_display "$FINAL_RE"
after_stop=$(date +%s.%N)
read_kinds
e2e_expect_equal "the timed run stopped" "$KINDS" "- STOPP ZWISCHEN ZWISCHEN ZWISCHEN START"
elapsed=$(e2e_hundredths "${LOG_LINES[1]}")
read -r lowest highest < <(awk -v a="$after_start" -v b="$before_start" -v r="$before_stop" \
    -v s="$after_stop" 'BEGIN { printf "%d %d\n", (r - a) * 100 - 1, (s - b) * 100 + 1 }')
((elapsed >= lowest && elapsed <= highest)) ||
    e2e_fail "the STOPP of the continued run: $elapsed hundredths, not between $lowest and $highest"
wine_close

echo "PASS: killed and continued by --continue, offered again and left, a window opened by" \
    "--continue, Continue clicked, --continue with no run, a continued run's STOPP exact"
