# Shared steps of the end-to-end tests of tavimor.exe under Wine: a private Xvfb with the
# openbox window manager (keyboard focus follows clicks, closing is quick), the program
# started in the build's Wine prefix, real X mouse presses and keys from xdotool, the log read
# back through the Windows clipboard byte for byte, and the display line read as a screen
# reader reads it.
#
# A script sources this file and calls wine_e2e_begin TAVIMOR_EXE WINDOW_QUERY_EXE.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

OPENBOX_PID=""
E2E_DISPLAY_READER=wine_read_display

wine_e2e_cleanup() {
    [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null
    wine_prefix_stop
    [[ -n $OPENBOX_PID ]] && kill "$OPENBOX_PID" 2>/dev/null
    [[ -n $OPENBOX_PID ]] && wait "$OPENBOX_PID" 2>/dev/null
    e2e_cleanup
}

wine_e2e_begin() {
    e2e_begin "$@"
    QUERY=$E2E_CLOSER
    trap wine_e2e_cleanup EXIT
    # Every test starts from no settings: the window opens where Windows puts it. Nor from
    # the journals of another test: a run one left on would be offered.
    wine_settings_clear
    wine_journals_clear
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    local i
    for ((i = 0; i < 200; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    e2e_fail "openbox did not start"
}

# Forgets the program's settings (HKCU\Software\Tavimor) in the prefix.
wine_settings_clear() {
    wine_run 60 reg delete 'HKCU\Software\Tavimor' /f >/dev/null 2>&1 || true
}

# Removes the journals of the prefix's default folder, %LOCALAPPDATA%\Tavimor.
wine_journals_clear() {
    rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Local/Tavimor
}

# Sets one setting: wine_setting_set KEY NAME TYPE DATA, KEY under HKCU\Software\Tavimor
# ("" for itself, "keys", "positions").
wine_setting_set() {
    local key='HKCU\Software\Tavimor'
    [[ -n $1 ]] && key+="\\$1"
    wine_run 60 reg add "$key" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 ||
        e2e_fail "cannot set $key\\$2"
}

# One setting's text as the registry holds it (empty when there is none):
# wine_setting KEY NAME.
wine_setting() {
    local key='HKCU\Software\Tavimor'
    [[ -n $1 ]] && key+="\\$1"
    wine_run 60 reg query "$key" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}

# A field of "window-query window Tavimor" (place, topmost, ...): wine_window_field NAME.
wine_window_field() {
    local line
    line=$(wine_query window Tavimor | tr -d '\r') || e2e_fail "Windows does not know the window"
    sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $line "
}

# Runs the query program in the prefix: wine_query ARGS...
wine_query() {
    wine_run 60 "$QUERY" "$@"
}

# Starts tavimor.exe with the given extra environment (NAME=value words) and, after "--", its
# arguments, and waits for its window. Sets APP_PID (the program's status comes out of it), W
# and START_SECONDS.
wine_e2e_launch() {
    local started=${EPOCHREALTIME/,/.}
    local environment=() arguments=()
    while (($#)) && [[ $1 != -- ]]; do
        environment+=("$1")
        shift
    done
    (($#)) && shift
    arguments=("$@")
    (cd "$E2E_TMP" && exec env "${environment[@]}" timeout -k 5 600 "$WINE" "$E2E_APP" \
        "${arguments[@]}") \
        >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
    local i
    W=""
    for ((i = 0; i < 1200; i++)); do
        W=$(xdotool search --onlyvisible --name '^Tavimor$' 2>/dev/null | head -n 1)
        [[ -n $W ]] && break
        kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the stopwatch ended before showing its window"
        sleep 0.05
    done
    [[ -n $W ]] || e2e_fail "no window of the stopwatch appeared within 60 s"
    START_SECONDS=$(awk -v a="$started" -v b="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%.2f", b - a }')
    # The window is up once the query program finds it.
    for ((i = 0; i < 100; i++)); do
        wine_query window Tavimor >/dev/null && return 0
        sleep 0.1
    done
    e2e_fail "Windows does not know the window"
}

# Runs tavimor.exe once more with one option, as another process sends the open window a
# command, and checks its exit status and its standard output and error (CR LF read as LF):
# run_command OPTION STATUS OUT_PATTERN ERR_PATTERN.
run_command() {
    (cd "$E2E_TMP" && wine_run 60 "$E2E_APP" "$1") >"$E2E_TMP/cmd.out" 2>"$E2E_TMP/cmd.err"
    local status=$?
    e2e_expect_equal "$1: exit status" "$status" "$2"
    e2e_expect_match "$1: output" "$(tr -d '\r' <"$E2E_TMP/cmd.out")" "$3"
    e2e_expect_match "$1: error" "$(tr -d '\r' <"$E2E_TMP/cmd.err")" "$4"
}

# Copies the log as a user would, with a click, Ctrl+A and Ctrl+C, and writes the clipboard's
# exact text to $LOG_FILE. An empty log copies nothing: the clipboard, emptied first, stays
# empty.
wine_read_log() {
    LOG_FILE=$E2E_TMP/log.txt
    local attempt i
    for ((attempt = 0; attempt < 3; attempt++)); do
        wine_query clear || e2e_fail "cannot empty the clipboard"
        xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key ctrl+a ctrl+c
        for ((i = 0; i < 3; i++)); do
            wine_query clipboard >"$LOG_FILE" || e2e_fail "clipboard unreadable"
            [[ -s $LOG_FILE ]] && return 0
            sleep 0.1
        done
    done
}

# The display line's text, as a screen reader reads it, into DISPLAY_TEXT. (A copy would race
# the ticks, each of which replaces the line and its selection.)
wine_read_display() {
    DISPLAY_TEXT=$(wine_query line Tavimor) || e2e_fail "the display line cannot be read"
}

wine_read_boxes() {
    wine_read_log
    wine_read_display
}

# The log's lines without their CR LF, into the array LOG_LINES; fails unless every line ends
# with CR LF.
wine_log_lines() {
    local content
    content=$(cat "$LOG_FILE"; echo x)
    content=${content%x}
    LOG_LINES=()
    [[ -z $content ]] && return 0
    [[ $content == *$'\r\n' ]] || e2e_fail "the log does not end with CR LF: $(od -c "$LOG_FILE" | tail -n 3)"
    local rest=$content line
    while [[ -n $rest ]]; do
        line=${rest%%$'\r\n'*}
        [[ $line == *$'\n'* || $line == *$'\r'* ]] && e2e_fail "a bare CR or LF in the log: $(od -c "$LOG_FILE")"
        LOG_LINES+=("$line")
        rest=${rest#*$'\r\n'}
    done
}

# Copies a journal's lines (standard input) without the start note that follows each START
# line ("# Run started: ...", what a later session needs to continue the run); fails, saying
# why, where a START has none or a note stands anywhere else.
wine_without_start_notes() {
    local line previous=""
    local note_re=$'^# Run started: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+ [-+][0-9]{2}:[0-9]{2}, '
    note_re+=$'monotonic [0-9]+\\.[0-9]+, boot [^ ,]*\r$'
    while IFS= read -r line; do
        if [[ $line =~ $note_re ]]; then
            [[ $previous == *START* ]] || { echo "a start note after '$previous'" >&2; return 1; }
        else
            [[ $previous == *START* ]] && { echo "no start note after '$previous'" >&2; return 1; }
            printf '%s\n' "$line"
        fi
        previous=$line
    done
    [[ $previous != *START* ]] || { echo "no start note after '$previous'" >&2; return 1; }
}

# Closes the window with Alt+F4, the system's close key, and waits for the program's status.
wine_close() {
    xdotool mousemove --window "$W" 200 10 click 1 key alt+F4
    e2e_await_exit
}
