#!/usr/bin/env bash
# A user's session with real mouse presses: a run with a split (started with the right
# button), a second run, a clear, and a third run ended by closing the window.
# Usage: user_session.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C

e2e_begin "$@"
e2e_launch LC_ALL=C

# The window manager is told that the window has one size and no minimise or maximise.
hints=$(xprop -id "$W" WM_NORMAL_HINTS _MOTIF_WM_HINTS)
grep -q "minimum size: 414 by 230" <<<"$hints" || e2e_fail "no fixed minimum size: $hints"
grep -q "maximum size: 414 by 230" <<<"$hints" || e2e_fail "no fixed maximum size: $hints"
mwm=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$hints")
IFS=', ' read -r mwm_flags mwm_functions mwm_decorations _ <<<"$mwm"
(((mwm_flags & 1) && !(mwm_functions & 0x18) && (mwm_functions & 0x20))) ||
    e2e_fail "window functions offer minimise or maximise, or no close: $mwm"
(((mwm_flags & 2) && !(mwm_decorations & 0x60))) ||
    e2e_fail "window decorations show minimise or maximise buttons: $mwm"

# Both boxes start empty: a copy attempt in either takes no selection.
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key ctrl+a ctrl+c \
    mousemove --window "$W" $LINE_X $LINE_Y click 1 key ctrl+a ctrl+c
for ((i = 0; i < 20; i++)); do
    [[ $(e2e_stamp clipboard)$(e2e_stamp primary) == nonenone ]] ||
        e2e_fail "a box held text after load: '$(xclip -o -selection clipboard 2>/dev/null)'"
    sleep 0.05
done

# Run 1: the right button starts it.
e2e_press $LOWER_X $LOWER_Y 3
e2e_await_display "$RUNNING_RE"
e2e_press $TOP_X $TOP_Y            # ZwischenZeit
e2e_press $LOWER_X $LOWER_Y        # Stopp
e2e_read_boxes
mapfile -t run1 <"$LOG_FILE"
e2e_expect_equal "lines after run 1" "${#run1[@]}" 4
e2e_expect_equal "line 1 after run 1" "${run1[0]}" ""
e2e_expect_match "line 2 after run 1" "${run1[1]}" "$STOP_RE"
e2e_expect_match "line 3 after run 1" "${run1[2]}" "$SPLIT_RE"
e2e_expect_match "line 4 after run 1" "${run1[3]}" "$START_RE"
e2e_expect_equal "log ends with a line break" "$(tail -c 1 "$LOG_FILE" | od -An -c | tr -d ' ')" '\n'
e2e_expect_match "final display after run 1" "$DISPLAY_TEXT" "$FINAL_RE"
e2e_expect_equal "final display after run 1" "$DISPLAY_TEXT" "${run1[1]%% *}"
(($(e2e_hundredths "${run1[2]}") <= $(e2e_hundredths "${run1[1]}"))) ||
    e2e_fail "split ${run1[2]} later than stop ${run1[1]}"

# Run 2: start and stop; its records go above the first run's, after one empty line.
# The start gives Stopp the focus, but a key does not press it.
e2e_press $LOWER_X $LOWER_Y        # Start
xdotool key space Return
e2e_await_display "$RUNNING_RE"
e2e_expect_match "newest line while run 2 is on" "$(head -n 1 "$LOG_FILE")" "$START_RE"
e2e_press $LOWER_X $LOWER_Y        # Stopp
e2e_read_boxes
mapfile -t both <"$LOG_FILE"
e2e_expect_equal "lines after run 2" "${#both[@]}" 7
e2e_expect_equal "line 1 after run 2" "${both[0]}" ""
e2e_expect_match "line 2 after run 2" "${both[1]}" "$STOP_RE"
e2e_expect_match "line 3 after run 2" "${both[2]}" "$START_RE"
e2e_expect_equal "run 1 below run 2" "$(printf '%s\n' "${both[@]:3}")" "$(printf '%s\n' "${run1[@]}")"
e2e_expect_equal "final display after run 2" "$DISPLAY_TEXT" "${both[1]%% *}"
final=$DISPLAY_TEXT

# Clear empties the log and leaves the display alone.
e2e_press $TOP_X $TOP_Y            # cmdClear
e2e_read_boxes
e2e_expect_equal "log after clear" "$(cat "$LOG_FILE")" ""
e2e_expect_equal "display after clear" "$DISPLAY_TEXT" "$final"

# Run 3 is still on when the window is closed: the program ends normally.
e2e_press $LOWER_X $LOWER_Y        # Start
e2e_await_display "$RUNNING_RE"
e2e_close
e2e_expect_equal "exit status after closing while running" "$APP_STATUS" 0

echo "PASS: two runs, a split and a clear as recorded; closing while running ends with status 0"
