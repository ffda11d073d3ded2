#!/usr/bin/env bash
# tavimor.exe under Wine, driven like a user: the window's frame and size, a table of mouse
# presses (left, right, middle; single and quick doubles) against the records they add, keys
# on the focused Stopp, clear from the keyboard, a worked run read back byte for byte, clear
# with the mouse, and closing while the watch runs.
# Usage: e2e_session.sh TAVIMOR_EXE WINDOW_QUERY_EXE
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8  # 24-hour time, point as decimal separator

wine_e2e_begin "$@"
wine_e2e_launch LC_ALL=en_GB.UTF-8
echo "window after ${START_SECONDS} s"

# A fixed frame with a close box and no minimise or maximise, client area 414 x 230 at 96 dpi.
window=$(wine_query window Tavimor | tr -d "\r")
for expected in client=414x230 dpi=96 minimize=0 maximize=0 sizable=0 sysmenu=1; do
    [[ " $window " == *" $expected "* ]] || e2e_fail "window: '$window', expected $expected"
done
geometry=$(xwininfo -id "$W")
grep -q "Width: 414" <<<"$geometry" && grep -q "Height: 230" <<<"$geometry" ||
    e2e_fail "X window size: $geometry"
mwm=$(xprop -id "$W" _MOTIF_WM_HINTS | sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p')
IFS=', ' read -r mwm_flags mwm_functions mwm_decorations _ <<<"$mwm"
(((mwm_flags & 1) && !(mwm_functions & 0x1a) && (mwm_functions & 0x20))) ||
    e2e_fail "window functions offer resizing, minimise or maximise, or no close: $mwm"

# Both boxes start empty.
wine_read_boxes
e2e_expect_equal "log after load" "$(cat "$LOG_FILE")" ""
e2e_expect_equal "display after load" "$DISPLAY_TEXT" ""

# The records a press adds on top of the log, newest first.
declare -A KIND_RE=([START]="$START_RE" [SPLIT]="$SPLIT_RE" [STOP]="$STOP_RE" [BLANK]="^\$")

# name | action: press PLACE BUTTON COUNT, or keys KEYS | records added, newest first
cases=(
    "left press on Start|press lower 1 1|START"
    "space and Return on the focused Stopp|keys space Return|"
    "right press on ZwischenZeit|press top 3 1|SPLIT"
    "middle press on ZwischenZeit|press top 2 1|SPLIT"
    "quick double left press on ZwischenZeit|press top 1 2|SPLIT SPLIT"
    "quick double right press on ZwischenZeit|press top 3 2|SPLIT SPLIT"
    "quick double middle press on ZwischenZeit|press top 2 2|SPLIT SPLIT"
    "middle press on Stopp|press lower 2 1|BLANK STOP"
    "right press on Start|press lower 3 1|START"
    "quick double left press on Stopp, the second lands on Start|press lower 1 2|START BLANK STOP"
    "left press on Stopp|press lower 1 1|BLANK STOP"
    "quick double right press on Start, the second lands on Stopp|press lower 3 2|BLANK STOP START"
)

wine_read_log
wine_log_lines
previous=("${LOG_LINES[@]}")
for row in "${cases[@]}"; do
    IFS='|' read -r name action added <<<"$row"
    read -r verb a b c <<<"$action"
    if [[ $verb == press ]]; then
        if [[ $a == top ]]; then x=$TOP_X y=$TOP_Y; else x=$LOWER_X y=$LOWER_Y; fi
        xdotool mousemove --window "$W" "$x" "$y" click --repeat "$c" --delay 40 "$b"
    else
        xdotool key $a $b
    fi
    wine_read_log
    wine_log_lines
    read -r -a kinds <<<"$added"
    e2e_expect_equal "$name: lines" "${#LOG_LINES[@]}" $((${#previous[@]} + ${#kinds[@]}))
    for i in "${!kinds[@]}"; do
        e2e_expect_match "$name: line $((i + 1))" "${LOG_LINES[i]}" "${KIND_RE[${kinds[i]}]}"
    done
    e2e_expect_equal "$name: the older lines" "$(printf '%s\n' "${LOG_LINES[@]:${#kinds[@]}}")" \
        "$(printf '%s\n' "${previous[@]}")"
    previous=("${LOG_LINES[@]}")
done

# From the keyboard: Tab goes from the log past the hidden buttons to Start and on to clear,
# and Space there empties the log; the final display stays.
wine_read_display
final=$DISPLAY_TEXT
e2e_expect_match "final display" "$final" "$FINAL_RE"
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key Tab Tab space
wine_read_boxes
e2e_expect_equal "log after Tab, Tab, Space" "$(cat "$LOG_FILE")" ""
e2e_expect_equal "display after the keyboard clear" "$DISPLAY_TEXT" "$final"

# A worked run: start, a split, stop; the log is exactly three records and the empty line,
# each line ended by CR LF, and the final display is the stop's elapsed value.
xdotool mousemove --window "$W" $LOWER_X $LOWER_Y click 1
e2e_await_display "$RUNNING_RE"
xdotool mousemove --window "$W" $TOP_X $TOP_Y click 1
xdotool mousemove --window "$W" $LOWER_X $LOWER_Y click 1
wine_read_boxes
wine_log_lines
e2e_expect_equal "lines of the worked run" "${#LOG_LINES[@]}" 4
stop=${LOG_LINES[1]} split=${LOG_LINES[2]} start=${LOG_LINES[3]}
expected=$'\r\n'"$stop"$'\r\n'"$split"$'\r\n'"$start"$'\r\n'
e2e_expect_equal "the log, byte for byte" "$(cat "$LOG_FILE"; echo x)" "${expected}x"
e2e_expect_match "stop line" "$stop" "$STOP_RE"
e2e_expect_match "split line" "$split" "$SPLIT_RE"
e2e_expect_match "start line" "$start" "$START_RE"
e2e_expect_equal "final display" "$DISPLAY_TEXT" "${stop%% *}"
(($(e2e_hundredths "$split") <= $(e2e_hundredths "$stop"))) || e2e_fail "split after stop"

# A click on clear empties the log and leaves the final display.
final=$DISPLAY_TEXT
xdotool mousemove --window "$W" $TOP_X $TOP_Y click 1
wine_read_boxes
e2e_expect_equal "log after clear" "$(cat "$LOG_FILE")" ""
e2e_expect_equal "display after clear" "$DISPLAY_TEXT" "$final"

# Closing while the watch runs ends the program with status 0.
xdotool mousemove --window "$W" $LOWER_X $LOWER_Y click 1
e2e_await_display "$RUNNING_RE"
wine_close
e2e_expect_equal "exit status after closing while running" "$APP_STATUS" 0

echo "PASS: frame and size, ${#cases[@]} press cases, keyboard clear, a worked run, clear, close while running"
