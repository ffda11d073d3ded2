#!/usr/bin/env bash
# tavimor.exe under Wine at the end of its session, each with a journal folder of its own:
# the system's logoff (WM_QUERYENDSESSION, then WM_ENDSESSION, sent to the window as Windows
# sends them) and closing the window finish the journal: a run still on leaves one last
# comment line after the records, which stay as the log shows them; a session that recorded
# nothing leaves no file; a logoff called off changes nothing. A logoff inside a modal loop
# (the Save dialog, the log's menu, the system menu) ends the program at once, with status 0
# and no crash, the journal finished and the window's place kept. Then the journal is shared
# with other programs while it is being written (opened for reading and writing, deleted),
# in a folder whose path is longer than 260 characters.
# Usage: e2e_session_end.sh TAVIMOR_EXE WINDOW_QUERY_EXE
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8  # 24-hour time, point as decimal separator

wine_e2e_begin "$@"

readonly WM_QUERYENDSESSION=0x11 WM_ENDSESSION=0x16 ENDSESSION_LOGOFF=0x80000000
readonly ENDED_RE="^# Ended while running: ([0-9]{4}\.[0-9]{2}) at [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"$'\r$'

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The log's lines oldest first, CR LF ended: what the journal holds of them.
journal_lines() {
    local i
    for ((i = ${#LOG_LINES[@]} - 1; i >= 0; i--)); do printf '%s\r\n' "${LOG_LINES[i]}"; done
}

# Ends the session as Windows does at logoff: asks, then tells it ends (or is called off).
end_session() {
    local answer
    answer=$(wine_query send Tavimor $WM_QUERYENDSESSION 0 $ENDSESSION_LOGOFF | tr -d '\r') ||
        e2e_fail "WM_QUERYENDSESSION went unanswered"
    e2e_expect_equal "$name: the answer to WM_QUERYENDSESSION" "$answer" 1
    wine_query send Tavimor $WM_ENDSESSION "$1" $ENDSESSION_LOGOFF >/dev/null ||
        e2e_fail "WM_ENDSESSION went unanswered"
}

# Waits up to 5 s for a pop-up menu of the program's to be shown.
await_menu() {
    local i
    for ((i = 0; i < 100; i++)); do
        wine_query menu && return 0
        sleep 0.05
    done
    e2e_fail "$name: no menu"
}

# Case | keys pressed in the log (s Start/Stopp, z ZwischenZeit) | how the session ends (move:
# the window moved first; save, menu, sysmenu: the Save dialog, the log's context menu, the
# system menu opened first) | what the journal holds after the log's lines: "line" (the
# comment line), "" (nothing), or "-" (no file at all).
cases=(
    "logoff while running|s z|logoff|line"
    "logoff while stopped|s s|logoff|"
    "logoff with nothing recorded||logoff|-"
    "logoff called off, then closed while running|s|cancel close|line"
    "logoff in the Save dialog while running|s z|move save logoff|line"
    "logoff in the Save dialog while stopped|s s|save logoff|"
    "logoff in the log's menu while running|s z|menu logoff|line"
    "logoff in the system menu while running|s|move sysmenu logoff|line"
    "closing while running|s z z|close|line"
    "closing with nothing recorded||close|-"
)
n=0
for row in "${cases[@]}"; do
    IFS='|' read -r name keys ends expected <<<"$row"
    folder=$E2E_TMP/case$((n++))
    [[ $ends == *move* ]] && wine_settings_clear
    wine_e2e_launch LC_ALL=en_GB.UTF-8 -- --journal-dir "$(windows_path "$folder")"
    started=$EPOCHREALTIME
    if [[ -n $keys ]]; then
        # shellcheck disable=SC2086
        xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key --delay 300 $keys
    fi
    wine_read_log
    wine_log_lines
    records=$(journal_lines; echo x)
    moved=""
    for how in $ends; do
        case $how in
            move)
                # Only the end can keep the place: none was kept at the start, and a move by
                # the window manager ends no move loop of the window's.
                xdotool windowmove "$W" 150 110
                sleep 0.5
                moved=$(wine_window_field place)
                ;;
            save)
                xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key ctrl+s
                for ((i = 0; i < 100; i++)); do
                    xdotool search --onlyvisible --name '^Save log as$' >/dev/null 2>&1 && break
                    sleep 0.1
                done
                ((i < 100)) || e2e_fail "$name: no Save log as dialog"
                ;;
            menu)
                xdotool mousemove --window "$W" $LOG_X $LOG_Y click 3
                await_menu
                ;;
            sysmenu)
                wine_query syscommand Tavimor 0xF100 32 || e2e_fail "$name: no window"
                await_menu
                ;;
            logoff) end_session 1 ;;
            cancel)
                end_session 0
                sleep 0.5
                kill -0 "$APP_PID" 2>/dev/null || e2e_fail "$name: the program ended"
                ;;
            close) wine_close ;;
        esac
    done
    [[ -n $APP_PID ]] && e2e_await_exit
    e2e_expect_equal "$name: exit status" "$APP_STATUS" 0
    if grep -Eq 'Unhandled|page fault|[Ee]xception' "$E2E_TMP/app.err"; then
        e2e_fail "$name: a crash: $(cat "$E2E_TMP/app.err")"
    fi
    [[ -z $moved ]] ||
        e2e_expect_equal "$name: the place kept" "$(wine_setting positions 800x600+0+0)" "$moved"
    shopt -s nullglob
    files=("$folder"/tavimor-*.log)
    shopt -u nullglob
    if [[ $expected == - ]]; then
        e2e_expect_equal "$name: journal files" "${#files[@]}" 0
        echo "$name: no file"
        continue
    fi
    ((${#files[@]} == 1)) || e2e_fail "$name: journal files: ${files[*]}"
    tail -n +4 "${files[0]}" | wine_without_start_notes >"$E2E_TMP/records" ||
        e2e_fail "$name: the journal's start notes: $(cat -A "${files[0]}")"
    body=$(cat "$E2E_TMP/records"; echo x)
    if [[ $expected == line ]]; then
        last=$(tail -n 1 "${files[0]}")
        e2e_expect_match "$name: the last line" "$last" "$ENDED_RE"
        # No shorter than the records made, no longer than the time since the start.
        elapsed=${BASH_REMATCH[1]}
        limit=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a + 1 }')
        awk -v e="$elapsed" -v l="$limit" 'BEGIN { exit !(e > 0 && e <= l) }' ||
            e2e_fail "$name: elapsed $elapsed, not within the ${limit} s of the run"
        body=${body%"$last"$'\n'x}x
    fi
    e2e_expect_equal "$name: the records" "$body" "$records"
    echo "$name: ${last:-records only}"
    last=""
done

# Sharing, in a folder of more than 260 characters: while the program writes the journal,
# another program opens it for reading and writing, and deletes it; the stopwatch records
# on, tells of no problem, and makes the journal again with every record.
long=$E2E_TMP
for part in 1 2 3 4 5 6; do long+=/journal-folder-$part-$(printf 'x%.0s' {1..40}); done
(($(windows_path "$long" | wc -c) > 260)) || e2e_fail "the folder's path is not long enough"
wine_e2e_launch LC_ALL=en_GB.UTF-8 -- --journal-dir "$(windows_path "$long")"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key s
shopt -s nullglob
files=("$long"/tavimor-*.log)
shopt -u nullglob
((${#files[@]} == 1)) || e2e_fail "no journal in the long folder: $(ls -la "$long" 2>&1)"
file=$(windows_path "${files[0]}")
echo "journal path: ${#file} characters"
size=$(wine_query share "$file" | tr -d '\r') || e2e_fail "another program cannot open the journal for reading and writing: $size"
((size > 0)) || e2e_fail "the journal is empty: $size"
xdotool key z
after=$(wine_query share "$file" | tr -d '\r') || e2e_fail "a second open failed: $after"
((after > size)) || e2e_fail "the split did not reach the journal: $size, then $after"
deleted=$(wine_query delete "$file" | tr -d '\r') || e2e_fail "the journal cannot be deleted while it is written: $deleted"
xdotool key z s
sleep 0.5
e2e_expect_equal "problem boxes after the journal was deleted" "$(wine_query boxes Tavimor | tr -d '\r')" 0
wine_close
e2e_expect_equal "exit status after a shared journal" "$APP_STATUS" 0
# The deleted journal was noticed at the next record and made again with every record.
[[ -f ${files[0]} ]] || e2e_fail "the deleted journal was not made again"
tail -n +4 "${files[0]}" | wine_without_start_notes >"$E2E_TMP/records" ||
    e2e_fail "the start notes of the journal made again: $(cat -A "${files[0]}")"
mapfile -t kinds < <(tr -d '\r' <"$E2E_TMP/records")
e2e_kinds "${kinds[@]}"
e2e_expect_equal "the journal made again" "$KINDS" "START ZWISCHEN ZWISCHEN STOPP -"

echo "PASS: ${#cases[@]} ends of a session, a journal shared, deleted and made again in a long folder"
