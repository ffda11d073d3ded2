#!/usr/bin/env bash
# The settings kept across sessions, on the real program under the openbox window manager:
# "Always on top" sets and clears _NET_WM_STATE_ABOVE on the same window in the same place;
# the on-top state and the position come back after a restart, a position off the screens
# does not; the global keys act with the focus in another program's window, by the rules of
# the window's own letter keys, and not while turned off, also as chosen in the settings file,
# and after the keyboard's map changed; a combination another program holds
# is told once and the others work; a settings file that cannot be read leaves the defaults
# and one line on standard error.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"

e2e_begin "$@"
GRABBER=${E2E_GRAB_KEY:?path of e2e_grab_key}
CONF=$XDG_CONFIG_HOME/tavimor/tavimor.conf
OTHER_PID="" GRAB_PID=""

settings_cleanup() {
    local pid
    for pid in $GRAB_PID $OTHER_PID; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
    e2e_cleanup
}
trap settings_cleanup EXIT

e2e_window_manager --sm-disable

# The window's state and place as the window manager and the X server see them.
above() { xprop -id "$W" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && echo on || echo off; }
place() { xdotool getwindowgeometry "$W" | sed -n 's/^ *Position: \([0-9-]*,[0-9-]*\).*/\1/p'; }

# Waits up to 5 s for a probe (a function) to give the expected text.
await() {
    local what=$1 probe=$2 expected=$3 i value=""
    for ((i = 0; i < 100; i++)); do
        value=$($probe)
        [[ $value == "$expected" ]] && return 0
        sleep 0.05
    done
    e2e_fail "$what: $probe gave '$value', expected '$expected'"
}

# Picks an item of the log's menu by the mouse and the keyboard: its place counted from the
# end (1 is the last item: "Keys in any window", 2 "Always on top").
menu_item() {
    local ups=() i
    for ((i = 0; i < $1; i++)); do ups+=(Up); done
    xdotool mousemove --window "$W" $LOG_X $LOG_Y click 3
    sleep 0.5
    xdotool key "${ups[@]}" Return
}

# Lines the program wrote on standard error.
errors() { grep -c . "$E2E_TMP/app.err"; }

# --- Always on top ----------------------------------------------------------------------------
rm -rf "$XDG_CONFIG_HOME"
e2e_launch LC_ALL=C
sleep 0.5
FIRST_W=$W
DEFAULT_PLACE=$(place)
e2e_expect_equal "on top at the first start" "$(above)" off
# Item pressed | the above state after it
for row in "on" "off" "on"; do
    menu_item 2
    await "after the menu item" above "$row"
    e2e_expect_equal "the window after the menu item" "$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Tavimor$' | head -n 1)" "$FIRST_W"
    e2e_expect_equal "the place after the menu item" "$(place)" "$DEFAULT_PLACE"
done

# --- After a restart --------------------------------------------------------------------------
xdotool windowmove "$W" 137 91
sleep 1  # the position is kept half a second after the last move
MOVED_PLACE=$(place)
[[ $MOVED_PLACE != "$DEFAULT_PLACE" ]] || e2e_fail "the window did not move"
e2e_close
grep -q '^onTop=true' "$CONF" || e2e_fail "on top not kept: $(cat "$CONF")"

# Moved and ended at once by SIGTERM (as at logoff): the place is kept all the same.
e2e_launch LC_ALL=C
xdotool windowmove "$W" 60 40
sleep 0.2
TERM_PLACE=$(place)
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
e2e_launch LC_ALL=C
sleep 0.5
e2e_expect_equal "the place after SIGTERM" "$(place)" "$TERM_PLACE"
xdotool windowmove "$W" 137 91
sleep 1
MOVED_PLACE=$(place)  # xdotool's move lands by the window's gravity, which a placed window sets
e2e_close

# Settings file written by hand | arguments | on top | place
restart_case() {
    local name=$1 content=$2 expected_above=$3 expected_place=$4
    shift 4
    if [[ $content != keep ]]; then
        mkdir -p "$(dirname "$CONF")"
        printf '%b' "$content" >"$CONF"
    fi
    e2e_launch LC_ALL=C -- "$@"
    sleep 0.5
    e2e_expect_equal "$name: on top" "$(above)" "$expected_above"
    e2e_expect_equal "$name: place" "$(place)" "$expected_place"
    e2e_expect_equal "$name: lines on standard error" "$(errors)" 0
    kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
}
restart_case "restarted" keep on "$MOVED_PLACE"
restart_case "--no-on-top" keep off "$MOVED_PLACE" --no-on-top
restart_case "--no-on-top is for one session" keep on "$MOVED_PLACE"
restart_case "off the screens" '[positions]\n800x600%2B0%2B0="5000,5000"\n' off "$DEFAULT_PLACE"
restart_case "another arrangement" '[positions]\n1920x1080%2B0%2B0="137,91"\n' off "$DEFAULT_PLACE"
restart_case "--on-top" keep on "$DEFAULT_PLACE" --on-top
printf 'onTop=true\n' >"$CONF"
restart_case "--reset-settings" keep off "$DEFAULT_PLACE" --reset-settings
grep -q '^onTop=true' "$CONF" && e2e_fail "--reset-settings kept: $(cat "$CONF")"

# --- Global keys, the focus in another program's window ---------------------------------------
rm -rf "$XDG_CONFIG_HOME"
OTHER_W=""
focus_other() {
    if [[ -z $OTHER_PID ]] || ! kill -0 "$OTHER_PID" 2>/dev/null; then
        xmessage -name other -geometry -0-0 "another program" &
        OTHER_PID=$!
        for ((i = 0; i < 200; i++)); do
            OTHER_W=$(xdotool search --onlyvisible --classname other 2>/dev/null | head -n 1)
            [[ -n $OTHER_W ]] && break
            sleep 0.05
        done
    fi
    xdotool windowactivate --sync "$OTHER_W" >/dev/null 2>&1
    await "the focus" "xdotool getactivewindow" "$OTHER_W"
}

# The log's record kinds, newest first ("" for an empty log), and whether the watch runs.
log_kinds() {
    e2e_read_boxes
    mapfile -t lines <"$LOG_FILE"
    e2e_kinds "${lines[@]}"
    [[ $DISPLAY_TEXT =~ laufend ]] && KINDS+=" (running)"
}

# Keys pressed with the focus elsewhere | the log after them
key_case() {
    local keys=$1 expected=$2
    focus_other
    # shellcheck disable=SC2086
    xdotool $keys
    sleep 0.4
    log_kinds
    e2e_expect_equal "after '$keys'" "$KINDS" "$expected"
}

# (The boxes are read back only once the display line holds a text: it is empty at start.)
e2e_launch LC_ALL=C -- --global-keys
key_case "key ctrl+alt+s" "START (running)"
key_case "key ctrl+alt+z" "ZWISCHEN START (running)"
key_case "keydown ctrl+alt+z sleep 1.2 keyup ctrl+alt+z" "ZWISCHEN ZWISCHEN START (running)"
key_case "key ctrl+alt+s" "- STOPP ZWISCHEN ZWISCHEN START"
key_case "key ctrl+alt+z" "- STOPP ZWISCHEN ZWISCHEN START"
key_case "key ctrl+alt+c" ""
key_case "key ctrl+alt+s key ctrl+alt+s" "- STOPP START"
# Turned off by the menu item: the keys go to the focused program, the log stays.
menu_item 1
key_case "key ctrl+alt+s key ctrl+alt+c" "- STOPP START"
e2e_close
e2e_expect_equal "lines on standard error" "$(errors)" 0

# Off by default, after a session that turned them off.
e2e_launch LC_ALL=C
focus_other
xdotool key ctrl+alt+s
sleep 0.4
e2e_press $LOWER_X $LOWER_Y  # Start by the mouse: the key above must not have started it
log_kinds
e2e_expect_equal "off by default" "$KINDS" "START (running)"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""

# Combinations chosen in the settings file, on by the file: the defaults they replace are free.
mkdir -p "$(dirname "$CONF")"
printf 'globalKeys=true\n[keys]\nStartStopp=Ctrl+Shift+1\nclear=super+alt+c\n' >"$CONF"
e2e_launch LC_ALL=C
key_case "key ctrl+alt+s sleep 0.3 key ctrl+shift+1" "START (running)"
key_case "key ctrl+shift+1" "- STOPP START"
key_case "key ctrl+alt+c" "- STOPP START"
key_case "key super+alt+c" ""
e2e_close
e2e_expect_equal "chosen keys: lines on standard error" "$(errors)" 0
rm -rf "$XDG_CONFIG_HOME"

# --- The keyboard's map changed while the keys are on ----------------------------------------
# The keys of S and Z swap their symbols (xmodmap), and are put back: each combination follows
# its letter to the key that now carries it.
command -v xmodmap >/dev/null || e2e_fail "xmodmap is missing (x11-xserver-utils)"
keycode_of() { xmodmap -pke | awk -v symbol="$1" '$4 == symbol { print $2; exit }'; }
S_CODE=$(keycode_of s) Z_CODE=$(keycode_of z)
[[ -n $S_CODE && -n $Z_CODE ]] || e2e_fail "no keys carry s and z: $(xmodmap -pke | head -n 60)"
e2e_launch LC_ALL=C -- --global-keys
key_case "key ctrl+alt+s" "START (running)"
xmodmap -e "keycode $S_CODE = z Z" -e "keycode $Z_CODE = s S" || e2e_fail "xmodmap failed"
sleep 0.3
key_case "key ctrl+alt+z" "ZWISCHEN START (running)"
key_case "key ctrl+alt+s" "- STOPP ZWISCHEN START"
xmodmap -e "keycode $S_CODE = s S" -e "keycode $Z_CODE = z Z" || e2e_fail "xmodmap failed"
sleep 0.3
key_case "key ctrl+alt+s" "START - STOPP ZWISCHEN START (running)"
e2e_close
e2e_expect_equal "map changes: lines on standard error" "$(errors)" 0

# --- A combination another program holds --------------------------------------------------------
"$GRABBER" z >"$E2E_TMP/grab.out" 2>&1 &
GRAB_PID=$!
for ((i = 0; i < 100; i++)); do grep -q grabbed "$E2E_TMP/grab.out" && break; sleep 0.05; done
grep -q grabbed "$E2E_TMP/grab.out" || e2e_fail "the grabber got no grab: $(cat "$E2E_TMP/grab.out")"
e2e_launch LC_ALL=C -- --global-keys
key_case "key ctrl+alt+s sleep 0.3 key ctrl+alt+z" "START (running)"
key_case "key ctrl+alt+s" "- STOPP START"
# Turned off and on again: told once in the session.
menu_item 1
menu_item 1
key_case "key ctrl+alt+c" ""
e2e_close
e2e_expect_equal "the report of the held key" "$(cat "$E2E_TMP/app.err")" \
    "tavimor: The global key Ctrl+Alt+Z is held by another program; the other keys work."
kill "$GRAB_PID"; wait "$GRAB_PID" 2>/dev/null; GRAB_PID=""

# --- Settings that cannot be read ------------------------------------------------------------
# Case | how the settings' place is spoiled | the one line
bad_case() {
    local name=$1 spoil=$2 line=$3 before after
    rm -rf "$XDG_CONFIG_HOME"
    mkdir -p "$XDG_CONFIG_HOME/tavimor"
    eval "$spoil"
    before=$(ls -lR "$XDG_CONFIG_HOME"; cat "$CONF" 2>/dev/null | od -c)
    e2e_launch LC_ALL=C
    sleep 0.3
    e2e_expect_equal "$name: on top" "$(above)" off
    xdotool windowmove "$W" 150 100
    sleep 1
    e2e_close
    e2e_expect_equal "$name: exit status" "$APP_STATUS" 0
    e2e_expect_equal "$name: lines on standard error" "$(errors)" 1
    e2e_expect_match "$name: the line" "$(cat "$E2E_TMP/app.err")" "$line"
    after=$(ls -lR "$XDG_CONFIG_HOME"; cat "$CONF" 2>/dev/null | od -c)
    # What could not be read is left for the user to mend.
    e2e_expect_equal "$name: the settings' place afterwards" "$after" "$before"
}
bad_case "a folder" 'mkdir "$CONF"' \
    "^tavimor: Settings not read \(.*/tavimor.conf: a folder\); the defaults are in force\.$"
bad_case "binary garbage" 'printf "onTop=true\n\000\377\376\001garbage" >"$CONF"' \
    "^tavimor: Settings not read \(.*/tavimor.conf: not a settings file\); "
bad_case "a broken group" 'printf "[keys\nonTop=true\n" >"$CONF"' \
    "^tavimor: Settings not read \(.*/tavimor.conf: not a settings file\); "
bad_case "its folder a file" 'rm -r "$XDG_CONFIG_HOME/tavimor"; echo >"$XDG_CONFIG_HOME/tavimor"' \
    "^tavimor: Settings not read \(.*/tavimor.conf: .*/config/tavimor is not a folder\); "
# Out of range: read, so later changes are written over it; the one line names the value.
rm -rf "$XDG_CONFIG_HOME"; mkdir -p "$(dirname "$CONF")"
printf 'onTop=perhaps\n[keys]\nclear=Ctrl+Alt+S\n' >"$CONF"
e2e_launch LC_ALL=C
e2e_expect_equal "out of range: on top" "$(above)" off
e2e_close
e2e_expect_equal "out of range: lines on standard error" "$(errors)" 1
e2e_expect_match "out of range: the line" "$(cat "$E2E_TMP/app.err")" \
    "^tavimor: Settings: .*onTop.* out of range or unreadable; the defaults are in force for them\.$"
echo "PASS"
