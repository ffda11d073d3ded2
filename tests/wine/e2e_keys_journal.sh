#!/usr/bin/env bash
# tavimor.exe under Wine from the keyboard, with its journal and its command line: the
# command line's answers and exit statuses; each letter key in each state does what a mouse
# press on its button does, or nothing where that button is hidden, wherever the focus is; a
# held key acts once; an assistive tool's default action on a button is a press; the journal
# under the prefix's %LOCALAPPDATA% holds exactly the records made when the program is
# killed, each START with its start note; --journal-dir puts it elsewhere.
# Usage: e2e_keys_journal.sh TAVIMOR_EXE WINDOW_QUERY_EXE
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8  # 24-hour time, point as decimal separator

wine_e2e_begin "$@"

# The command line: arguments | exit status | standard output, then error, must match
# (the console's output, which Wine hands on to the test's files).
command_cases=(
    "--version|0|^Tavimor [0-9]+(\.[0-9]+)+\$|^\$"
    "--help|0|--journal-dir <dir>|^\$"
    "--bogus|2|^\$|^tavimor.exe: Unknown option 'bogus' \(see tavimor.exe --help\)\$"
    "--journal-dir|2|^\$|Missing value after '--journal-dir'"
    "--no-journal --journal-dir x|2|^\$|cannot be given together"
    "stray|2|^\$|unexpected argument 'stray'"
)
for row in "${command_cases[@]}"; do
    IFS='|' read -r arguments status out err <<<"$row"
    # shellcheck disable=SC2086
    wine_run 60 "$E2E_APP" $arguments >"$E2E_TMP/cl.out" 2>"$E2E_TMP/cl.err"
    e2e_expect_equal "$arguments: exit status" "$?" "$status"
    e2e_expect_match "$arguments: output" "$(tr -d '\r' <"$E2E_TMP/cl.out")" "$out"
    e2e_expect_match "$arguments: error" "$(grep -v '^[0-9a-f]*:fixme:' "$E2E_TMP/cl.err")" "$err"
done

# The journal's default folder: %LOCALAPPDATA%\Tavimor in the prefix.
shopt -s nullglob
local_app_data=("$WINEPREFIX"/drive_c/users/*/AppData/Local)
((${#local_app_data[@]} == 1)) || e2e_fail "no single AppData/Local in the prefix"
journal_dir=${local_app_data[0]}/Tavimor
before=$(ls "$journal_dir" 2>/dev/null)

wine_e2e_launch LC_ALL=en_GB.UTF-8

# Sets KINDS to the log, one record kind a line, newest first: START ZWISCHEN STOPP, or - for
# the empty line. Reading the log leaves the focus in it.
read_kinds() {
    wine_read_log
    wine_log_lines
    e2e_kinds "${LOG_LINES[@]}"
}

# The log's lines oldest first, CR LF ended: what the journal holds of them.
journal_lines() {
    local i
    for ((i = ${#LOG_LINES[@]} - 1; i >= 0; i--)); do printf '%s\r\n' "${LOG_LINES[i]}"; done
}

# Case | focus before the keys: log, or button (Tab from the log onto the first shown button)
# | keys (xdotool key names) | log expected after, newest first.
# The cases run in order on one window: each starts in the state the last one left.
cases=(
    "Z while stopped does nothing|log|z|"
    "S starts|log|s|START"
    "C while running does nothing|log|c|START"
    "Z splits|button|z|ZWISCHEN START"
    "S stops with the focus on a button|button|s|- STOPP ZWISCHEN START"
    "Z while stopped does nothing again|log|z|- STOPP ZWISCHEN START"
    "Shift+S and Ctrl+Z are not shortcuts|log|shift+s ctrl+z|- STOPP ZWISCHEN START"
    "S starts again|button|s|START - STOPP ZWISCHEN START"
    "S stops again|log|s|- STOPP START - STOPP ZWISCHEN START"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name focus keys expected <<<"$row"
    xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1
    [[ $focus == button ]] && xdotool key Tab
    # shellcheck disable=SC2086
    xdotool key $keys
    read_kinds
    e2e_expect_equal "$name" "$KINDS" "$expected"
    echo "$name: $expected"
done
first_lines=$(journal_lines)

# C clears: the journal keeps what the log loses.
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key c
read_kinds
e2e_expect_equal "C clears" "$KINDS" ""

# A held key: the X server repeats it, and it acts once.
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 keydown s
sleep 1
xdotool keyup s
read_kinds
e2e_expect_equal "S held for a second" "$KINDS" "START"

# An assistive tool's default action (BM_CLICK) on ZwischenZeit and Stopp presses them.
for caption in ZwischenZeit Stopp; do
    wine_query invoke Tavimor "$caption" || e2e_fail "no shown button $caption"
done
read_kinds
e2e_expect_equal "default actions on ZwischenZeit and Stopp" "$KINDS" "- STOPP ZWISCHEN START"
second_lines=$(journal_lines)
log_text=$(cat "$LOG_FILE"; echo x)

# The log's context menu: Copy as CSV (the fourth entry from the end, above Open journal
# folder and the two settings) puts a header and one row a record on the clipboard.
wine_query clear || e2e_fail "cannot empty the clipboard"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 3
for ((i = 0; i < 50; i++)); do
    wine_query menu && break
    sleep 0.1
done
xdotool key Up Up Up Up Return
csv=""
for ((i = 0; i < 50; i++)); do
    csv=$(wine_query clipboard) && [[ -n $csv ]] && break
    sleep 0.1
done
eol=$'\r\n' time='[0-9]{2}:[0-9]{2}:[0-9]{2}'
csv_re="^run,kind,elapsed_s,split_s,time_of_day${eol}1,START,0\\.00,,${time}${eol}"
csv_re+="1,ZWISCHEN,[0-9]+\\.[0-9]{2},[0-9]+\\.[0-9]{2},${time}${eol}"
csv_re+="1,STOPP,[0-9]+\\.[0-9]{2},[0-9]+\\.[0-9]{2},${time}"$'\r$'
e2e_expect_match "Copy as CSV" "$csv" "$csv_re"

# Ctrl+S in the log asks where to save; the log is saved there exactly as it shows.
saved=$E2E_TMP/saved-log.txt
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key ctrl+s
dialog=""
for ((i = 0; i < 100; i++)); do
    dialog=$(xdotool search --onlyvisible --name '^Save log as$' 2>/dev/null | head -n 1)
    [[ -n $dialog ]] && break
    sleep 0.1
done
[[ -n $dialog ]] || e2e_fail "Ctrl+S showed no Save log as dialog"
xdotool type --delay 20 "Z:${saved//\//\\}"
xdotool key Return
for ((i = 0; i < 100; i++)); do
    [[ -s $saved ]] && break
    sleep 0.1
done
e2e_expect_equal "the saved log" "$(cat "$saved"; echo x)" "$log_text"

# Killed: the journal holds exactly the records made, oldest first, after its head.
wine_run 30 taskkill /f /im tavimor.exe >/dev/null 2>&1 || e2e_fail "taskkill failed"
e2e_await_exit
journal_file=$(comm -13 <(echo "$before") <(ls "$journal_dir") | head -n 1)
[[ $journal_file =~ ^tavimor-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.log$ ]] ||
    e2e_fail "no new journal file in $journal_dir: '$journal_file'"
journal=$(cat "$journal_dir/$journal_file"; echo x)
head_re=$'^# Tavimor journal\r\n# Date: [0-9]{4}-[0-9]{2}-[0-9]{2}\r\n# Started: [0-9]{2}:[0-9]{2}:[0-9]{2}\r\n'
e2e_expect_match "the journal's head" "$journal" "$head_re"
tail -n +4 "$journal_dir/$journal_file" | wine_without_start_notes >"$E2E_TMP/records" ||
    e2e_fail "the journal's start notes: $(cat -A "$journal_dir/$journal_file")"
body=$(cat "$E2E_TMP/records"; echo x)
e2e_expect_equal "the journal after a kill" "$body" "$first_lines"$'\n'"$second_lines"$'\nx'
echo "journal after a kill: $journal_file"

# --journal-dir: the journal goes to the folder given, made if missing; closing keeps it.
own_dir=$E2E_TMP/own/journal
wine_e2e_launch LC_ALL=en_GB.UTF-8 -- --journal-dir "Z:${own_dir//\//\\}"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key s s
read_kinds
e2e_expect_equal "S, S with --journal-dir" "$KINDS" "- STOPP START"
own_lines=$(journal_lines)
wine_close
e2e_expect_equal "exit status after closing" "$APP_STATUS" 0
own_files=("$own_dir"/tavimor-*.log)
((${#own_files[@]} == 1)) || e2e_fail "files in the --journal-dir folder: ${own_files[*]}"
tail -n +4 "${own_files[0]}" | wine_without_start_notes >"$E2E_TMP/records" ||
    e2e_fail "the start notes in the --journal-dir folder: $(cat -A "${own_files[0]}")"
own_body=$(cat "$E2E_TMP/records"; echo x)
e2e_expect_equal "the journal in the --journal-dir folder" "$own_body" "$own_lines"$'\nx'

# A journal that cannot be kept (its folder is a file): a notice inside the window, no box,
# and the keys typed next, with no click, still reach the stopwatch.
: >"$E2E_TMP/not-a-folder"
wine_e2e_launch LC_ALL=en_GB.UTF-8 -- --journal-dir "Z:${E2E_TMP//\//\\}\\not-a-folder"
notice=""
for ((i = 0; i < 100; i++)); do
    notice=$(wine_query notice Tavimor | tr -d '\r') && break
    sleep 0.1
done
e2e_expect_match "the journal's notice" "$notice" "not being kept on disk"
sleep 0.5  # time for the window manager to hand the focus on, if anything asked for it
e2e_expect_equal "message boxes for a journal that cannot be kept" \
    "$(wine_query boxes Tavimor | tr -d '\r')" 0
xdotool key s sleep 0.3 key z sleep 0.3 key z sleep 0.3 key s
read_kinds
e2e_expect_equal "keys typed with the notice up" "$KINDS" "- STOPP ZWISCHEN ZWISCHEN START"
e2e_press $LOWER_X $LOWER_Y  # Start
e2e_press $LOWER_X $LOWER_Y  # Stopp
read_kinds
e2e_expect_equal "presses with the notice up" "$KINDS" "- STOPP START - STOPP ZWISCHEN ZWISCHEN START"
wine_query notice Tavimor >/dev/null || e2e_fail "the notice went without being put away"
wine_close
e2e_expect_equal "exit status after closing with the notice up" "$APP_STATUS" 0

echo "PASS: ${#command_cases[@]} command lines, ${#cases[@]} key cases, clear, a held key," \
    "default actions, the journal after a kill, --journal-dir, a journal that cannot be kept"
