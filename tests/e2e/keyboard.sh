#!/usr/bin/env bash
# The stopwatch from the keyboard alone, with real keys on the real window: each letter key
# in each state does what a mouse press on its button does, or nothing where that button is
# hidden; wherever the focus is, a held key acts once however long the X server repeats it,
# and Space and Return on a focused Start, ZwischenZeit or Stopp still do nothing.
# Usage: keyboard.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C

e2e_begin "$@"
e2e_launch LC_ALL=C

# Sets KINDS to the log, one record kind a line, newest first: START ZWISCHEN STOPP, or - for
# the empty line. (Reading the boxes needs a display line that is not empty: the first case
# starts a run.)
read_kinds() {
    e2e_read_boxes
    local lines=()
    mapfile -t lines <"$LOG_FILE"
    e2e_kinds "${lines[@]}"
}

# Puts the keyboard focus on a control the way a user would, by clicking it.
focus_on() {
    case $1 in
        log) xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 ;;
        display) xdotool mousemove --window "$W" $LINE_X $LINE_Y click 1 ;;
        # A start leaves it on Stopp, a load on Start. Without a window manager, X gives the
        # keys to no window until one is clicked: a click on the background, where it does nothing.
        button) xdotool mousemove --window "$W" 10 100 click 1 ;;
    esac
}

# Case | focus | keys (xdotool key names) | log expected after, newest first
# The cases run in order on one window: each starts in the state the last one left.
cases=(
    "S starts|button|s|START"
    "C while running does nothing|button|c|START"
    "Z splits|button|z|ZWISCHEN START"
    "Z splits with the focus in the log|log|z|ZWISCHEN ZWISCHEN START"
    "S stops with the focus in the display line|display|s|- STOPP ZWISCHEN ZWISCHEN START"
    "Z while stopped does nothing again|button|z|- STOPP ZWISCHEN ZWISCHEN START"
    "C clears|button|c|"
    "Shift+S and Ctrl+Z are not shortcuts|button|shift+s ctrl+z|"
    "S starts with the focus in the log|log|s|START"
    "S stops|button|s|- STOPP START"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name focus keys expected <<<"$row"
    focus_on "$focus"
    # shellcheck disable=SC2086
    xdotool key $keys
    read_kinds
    e2e_expect_equal "$name" "$KINDS" "$expected"
    echo "$name: $expected"
done

# A run started with the mouse is stopped from the keyboard.
e2e_press $LOWER_X $LOWER_Y        # Start
e2e_await_display "$RUNNING_RE"
xdotool mousemove --window "$W" 10 100 click 1 key s
read_kinds
e2e_expect_equal "mouse start, key stop" "$KINDS" "- STOPP START - STOPP START"
e2e_expect_match "final display after a key stop" "$DISPLAY_TEXT" "$FINAL_RE"
xdotool mousemove --window "$W" 10 100 click 1 key c
read_kinds
e2e_expect_equal "cleared" "$KINDS" ""

# Held keys: the server repeats them (about 25 times a second), each acts once.
for held in "s:START" "z:ZWISCHEN START" "s:- STOPP ZWISCHEN START"; do
    key=${held%%:*}
    xdotool mousemove --window "$W" 10 100 click 1 keydown "$key"
    sleep 1
    xdotool keyup "$key"
    read_kinds
    e2e_expect_equal "$key held for a second" "$KINDS" "${held#*:}"
    echo "$key held for a second: ${held#*:}"
done

# Space and Return on the focused buttons press nothing: Start, reached by Tab from the display
# line past the log; Stopp, which a start focuses; ZwischenZeit, the next by Tab.
xdotool mousemove --window "$W" $LINE_X $LINE_Y click 1 key Tab Tab space Return KP_Enter
read_kinds
e2e_expect_equal "space and return on Start" "$KINDS" "- STOPP ZWISCHEN START"
xdotool mousemove --window "$W" 10 100 click 1 key s space Return KP_Enter Tab space Return KP_Enter
read_kinds
e2e_expect_equal "space and return on Stopp and ZwischenZeit" "$KINDS" \
    "START - STOPP ZWISCHEN START"

e2e_close
e2e_expect_equal "exit status" "$APP_STATUS" 0
echo "PASS: ${#cases[@]} key cases, a mouse start stopped by key, held keys act once, space and return press nothing"
