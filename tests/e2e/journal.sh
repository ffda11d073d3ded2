#!/usr/bin/env bash
# The journal of the real program: a run in a German locale killed with SIGKILL right after
# its last press leaves a journal with exactly the records made, whole, oldest first, the
# comma included; an orderly end (SIGTERM, Ctrl+C in its terminal, the terminal closed,
# SIGHUP, closing) adds a last comment line for a run still on, and a session with no
# records leaves no file; --no-journal leaves none; a journal folder that cannot be made is
# told once on stderr and in the window, and the stopwatch records all the same.
# Usage: journal.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C

e2e_begin "$@"
journals=$XDG_STATE_HOME/tavimor

# The lines of the log, as copied, in the order made (the log shows the newest first), with
# the CR LF line ends of the journal.
log_in_time_order() {
    tac "$LOG_FILE" | sed 's/$/\r/'
}

# 1. Killed right after a press: the press is handled (its line is in the log) and then the
# program is killed at once.
e2e_launch LC_ALL=de_DE.UTF-8
e2e_press $LOWER_X $LOWER_Y        # Start
e2e_press $TOP_X $TOP_Y            # ZwischenZeit
e2e_press $LOWER_X $LOWER_Y        # Stopp
e2e_press $LOWER_X $LOWER_Y        # Start
e2e_press $TOP_X $TOP_Y            # ZwischenZeit
e2e_read_boxes
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
mapfile -t files < <(find "$journals" -type f -name 'tavimor-*.log')
e2e_expect_equal "journal files" "${#files[@]}" 1
# The session's lock file stays, let go by the system with the killed program.
[[ -e ${files[0]}.lock ]] || e2e_fail "no lock file beside ${files[0]}"
[[ $(basename "${files[0]}") =~ ^tavimor-[0-9]{8}-[0-9]{6}\.log$ ]] ||
    e2e_fail "journal name ${files[0]}"
e2e_expect_equal "journal mode" "$(stat -c %a "${files[0]}")" 600
e2e_expect_equal "journal folder mode" "$(stat -c %a "$journals")" 700
head -n 3 "${files[0]}" >"$E2E_TMP/head"
grep -qE $'^# Date: [0-9]{4}-[0-9]{2}-[0-9]{2}\r$' "$E2E_TMP/head" ||
    e2e_fail "no date in the head: $(cat -A "$E2E_TMP/head")"
# The run's start notes, kept for a later session to continue it, are not the log's.
tail -n +4 "${files[0]}" | grep -v '^# Run started: ' >"$E2E_TMP/records"
log_in_time_order >"$E2E_TMP/expected"
cmp -s "$E2E_TMP/records" "$E2E_TMP/expected" ||
    e2e_fail "journal after kill -9 differs from the log: $(diff <(cat -A "$E2E_TMP/expected") <(cat -A "$E2E_TMP/records"))"
e2e_expect_equal "records in the journal" "$(grep -c 'START\|ZWISCHEN\|STOPP' "$E2E_TMP/records")" 5
grep -q '^0000,00        START     ' "$E2E_TMP/records" || e2e_fail "the German comma is lost"
echo "killed after 5 records: the journal holds them all, whole"

# Starts the stopwatch as a program started in a terminal window (terminal.py): APP_PID is
# the terminal's, which ends with the program's status; TERMINAL_PID the terminal's process,
# to which SIGUSR1 types Ctrl+C and SIGUSR2 closes the terminal.
launch_in_terminal() {
    local i pid=""
    rm -f "$E2E_TMP/terminal.pid"
    (cd "$E2E_TMP" && exec env "$@" /usr/bin/python3 "$here/terminal.py" "$E2E_TMP/terminal.pid" \
        "$E2E_APP") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
    TERMINAL_PID=$APP_PID
    W=""
    for ((i = 0; i < 400; i++)); do
        [[ -z $pid && -s $E2E_TMP/terminal.pid ]] && pid=$(<"$E2E_TMP/terminal.pid")
        [[ -n $pid ]] && W=$(xdotool search --onlyvisible --pid "$pid" --name '^Tavimor$' 2>/dev/null |
            head -n 1)
        [[ -n $W ]] && return 0
        kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the stopwatch ended before showing its window"
        sleep 0.05
    done
    e2e_fail "no window of the stopwatch in a terminal appeared within 20 s"
}

# 2. An orderly end: SIGTERM (what logoff and shutdown send), SIGINT (Ctrl+C in its terminal),
# SIGHUP (its terminal closed, or sent) or closing. A run still on leaves one comment line
# after the records, which stay as the log shows them. A SIGHUP ignored by whoever started
# the program (nohup) stays ignored.
# Case | presses (S Start/Stopp at the lower place, Z ZwischenZeit at the top) | how it
# ends | after the log's lines: "line", "" (nothing), or "-" (no file)
ended_re=$'^# Ended while running: [0-9]{4},[0-9]{2} at [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\r$'
end_cases=(
    "SIGTERM while running|S Z|term|line"
    "SIGTERM while stopped|S S|term|"
    "SIGTERM with nothing recorded||term|-"
    "Ctrl+C in its terminal while running|S Z|ctrl-c|line"
    "Ctrl+C in its terminal while stopped|S S|ctrl-c|"
    "its terminal closed while running|S Z|hang-up|line"
    "SIGHUP while running|S|hup|line"
    "SIGHUP under nohup, then closing|S|nohup-hup|line"
    "closing while running|S|close|line"
)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for row in "${end_cases[@]}"; do
    IFS='|' read -r name presses how expected <<<"$row"
    rm -rf "$journals"
    if [[ $how == ctrl-c || $how == hang-up ]]; then
        launch_in_terminal LC_ALL=de_DE.UTF-8
    elif [[ $how == nohup-hup ]]; then
        e2e_launch LC_ALL=de_DE.UTF-8 nohup  # env runs nohup, which runs the program
    else
        e2e_launch LC_ALL=de_DE.UTF-8
    fi
    for press in $presses; do
        if [[ $press == S ]]; then e2e_press $LOWER_X $LOWER_Y; else e2e_press $TOP_X $TOP_Y; fi
        sleep 0.5  # not a double click
    done
    # (Empty boxes cannot be selected: nothing to read.)
    [[ -n $presses ]] && e2e_read_boxes
    case $how in
        term) kill -TERM "$APP_PID"; e2e_await_exit ;;
        hup) kill -HUP "$APP_PID"; e2e_await_exit ;;
        ctrl-c) kill -USR1 "$TERMINAL_PID"; e2e_await_exit ;;
        hang-up) kill -USR2 "$TERMINAL_PID"; e2e_await_exit ;;
        nohup-hup)
            kill -HUP "$APP_PID"
            sleep 0.5
            kill -0 "$APP_PID" 2>/dev/null || e2e_fail "$name: the program ended"
            e2e_close
            ;;
        close) e2e_close ;;
    esac
    e2e_expect_equal "$name: exit status" "$APP_STATUS" 0
    # An orderly end removes the session's lock file.
    mapfile -t files < <(find "$journals" -type f 2>/dev/null)
    if [[ $expected == - ]]; then
        e2e_expect_equal "$name: journal files" "${#files[@]}" 0
        echo "$name: no file"
        continue
    fi
    e2e_expect_equal "$name: journal files" "${#files[@]}" 1
    log_in_time_order >"$E2E_TMP/expected"
    tail -n +4 "${files[0]}" | grep -v '^# Run started: ' >"$E2E_TMP/records"
    if [[ $expected == line ]]; then
        last=$(tail -n 1 "$E2E_TMP/records")
        e2e_expect_match "$name: the last line" "$last" "$ended_re"
        sed -i '$d' "$E2E_TMP/records"
        echo "$name: $last"
    else
        echo "$name: the records alone"
    fi
    cmp -s "$E2E_TMP/records" "$E2E_TMP/expected" ||
        e2e_fail "$name: the records differ from the log: $(diff <(cat -A "$E2E_TMP/expected") <(cat -A "$E2E_TMP/records"))"
done

# 3. --no-journal: the stopwatch works and writes no journal.
rm -rf "$journals"
e2e_launch -- --no-journal
e2e_press $LOWER_X $LOWER_Y        # Start
e2e_press $LOWER_X $LOWER_Y        # Stopp
e2e_read_boxes
e2e_expect_equal "log lines with --no-journal" "$(wc -l <"$LOG_FILE")" 3
e2e_close
[[ ! -e $journals ]] || e2e_fail "--no-journal made $journals"
echo "--no-journal: no journal"

# 4. A journal folder under a regular file cannot be made, not even by root: one line on
# stderr, and the stopwatch records as before.
touch "$E2E_TMP/plain"
e2e_launch -- --journal-dir "$E2E_TMP/plain/journal"
# The notice inside the window says so: no other window of the program appears.
for ((i = 0; i < 400; i++)); do
    grep -q "records are not kept on disk" "$E2E_TMP/app.err" && break
    sleep 0.05
done
sleep 0.3
others=$(xdotool search --onlyvisible --pid "$APP_PID" --name '.' 2>/dev/null | grep -vx "$W")
[[ -z $others ]] || e2e_fail "windows other than the stopwatch's: $others"
e2e_press $LOWER_X $LOWER_Y        # Start
e2e_press $TOP_X $TOP_Y            # ZwischenZeit
e2e_press $LOWER_X $LOWER_Y        # Stopp
e2e_read_boxes
mapfile -t lines <"$LOG_FILE"
e2e_expect_equal "lines without a journal" "${#lines[@]}" 4
e2e_expect_match "STOPP without a journal" "${lines[1]}" "$STOP_RE"
e2e_close
e2e_expect_equal "exit status without a journal" "$APP_STATUS" 0
e2e_expect_equal "stderr lines" "$(grep -c . "$E2E_TMP/app.err")" 1
grep -q "journal folder $E2E_TMP/plain/journal" "$E2E_TMP/app.err" ||
    e2e_fail "stderr does not name the folder: $(cat "$E2E_TMP/app.err")"
echo "unusable folder: $(cat "$E2E_TMP/app.err")"

echo "PASS: the journal survives kill -9, ${#end_cases[@]} orderly ends, --no-journal keeps none," \
    "a bad folder is told once"
