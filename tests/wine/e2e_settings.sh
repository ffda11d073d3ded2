#!/usr/bin/env bash
# tavimor.exe's settings under Wine (HKCU\Software\Tavimor): "Always on top" from the system
# menu and the log's menu, kept in step and across a restart, --on-top and --no-on-top; the
# place kept after a drag and at close, the window reopening where it was left, and where
# Windows puts it when the place kept is off the screen or of another arrangement of
# screens; --reset-settings; and settings of the wrong type or out of range, which leave the
# defaults with one line on standard error and no box.
#
# The part "topmost" checks, for the menus' and the command line's cases, the window's topmost
# style and the window manager's above state; it is skipped where Wine cannot show the style
# (Wine 8.0 leaves a window with an owned pop-up, as the buttons' tooltips are, below it and
# not topmost whatever it asks). The part "settings" (the default) checks all the rest.
# Usage: e2e_settings.sh TAVIMOR_EXE WINDOW_QUERY_EXE [settings|topmost]
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8

readonly ON_TOP_COMMAND=0x110  # the system menu's "Always on top"
readonly ARRANGEMENT=800x600+0+0

readonly PART=${3:-settings}

wine_e2e_begin "$@"

if [[ $PART == topmost ]]; then
    shown=$(wine_query topmost-probe | tr -d '\r') || e2e_fail "the topmost probe did not run"
    [[ $shown == yes ]] || e2e_skip "$("$WINE" --version) cannot make a window with an owned" \
        "pop-up (the buttons' tooltips) topmost: its topmost style and above state are not checked"
fi

# expect_on_top WHAT SETTING STYLE: the kept setting ("true", "false" or "" for none) and, in
# the part "topmost", the window's topmost style and the window manager's above state.
expect_on_top() {
    e2e_expect_equal "$1: onTop kept" "$(wine_setting "" onTop)" "$2"
    [[ $PART == topmost ]] || return 0
    e2e_expect_equal "$1: topmost" "$(wine_window_field topmost)" "$3"
    local above=0
    xprop -id "$W" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && above=1
    e2e_expect_equal "$1: _NET_WM_STATE_ABOVE" "$above" "$3"
}

# The log's context menu from the keyboard: its last two items are "Always on top" and the
# global keys.
log_menu_item() {
    xdotool mousemove --window "$W" $LOG_X $LOG_Y click 3
    local i
    for ((i = 0; i < 100; i++)); do
        wine_query menu && break
        sleep 0.05
    done
    xdotool key "$@" Return
}

# The window's system menu as Alt+Space opens it (openbox keeps Alt+Space for its own menu,
# so the menu is opened with the message the key sends), and the item chosen from the
# keyboard: under Wine the menu opens with its first item selected, and "Always on top" is
# four Up presses from there, past Close and the global keys' item.
system_menu_item() {
    xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1
    wine_query syscommand Tavimor 0xF100 32 || e2e_fail "no window"
    local i
    for ((i = 0; i < 100; i++)); do
        wine_query menu && break
        sleep 0.05
    done
    xdotool key Up Up Up Up Return
}

# 1. The defaults; the item from both menus, each seeing the other's change.
wine_e2e_launch
DEFAULT_PLACE=$(wine_window_field place)
expect_on_top "at first" "" 0
# name | action | onTop kept | topmost
cases=(
    "system menu turns it on|system|true|1"
    "the log's menu turns it off|log|false|0"
    "the log's menu turns it on|log|true|1"
    "system menu turns it off|system|false|0"
    "system menu from the keyboard turns it on|system-keys|true|1"
    "system menu from the keyboard turns it off|system-keys|false|0"
    "system menu turns it on again|system|true|1"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name action kept topmost <<<"$row"
    if [[ $action == system ]]; then
        wine_query syscommand Tavimor $ON_TOP_COMMAND || e2e_fail "$name: no window"
    elif [[ $action == system-keys ]]; then
        system_menu_item
    else
        log_menu_item Up Up
    fi
    sleep 0.5
    expect_on_top "$name" "$kept" "$topmost"
done

# arguments | place | onTop kept | topmost
restarts=(
    "|moved|true|1"
    "--no-on-top|moved|true|0"
    "--reset-settings --on-top|default||1"
    "--reset-settings|default||0"
)
# restart_cases: each restart above; the place is checked in the part "settings" only.
restart_cases() {
    local row arguments place kept topmost words expected
    for row in "${restarts[@]}"; do
        IFS='|' read -r arguments place kept topmost <<<"$row"
        read -r -a words <<<"$arguments"
        wine_e2e_launch -- "${words[@]}"
        if [[ $PART == settings ]]; then
            expected=$DEFAULT_PLACE
            [[ $place == moved ]] && expected=$MOVED_PLACE
            e2e_expect_equal "'$arguments': place" "$(wine_window_field place)" "$expected"
        fi
        expect_on_top "'$arguments'" "$kept" "$topmost"
        [[ $PART == settings && $place == moved ]] && xdotool windowmove "$W" 150 110 && sleep 0.3
        wine_close
        e2e_expect_equal "'$arguments': exit status" "$APP_STATUS" 0
    done
}

if [[ $PART == topmost ]]; then
    wine_close
    restart_cases
    wine_settings_clear
    echo "PASS: the topmost style and the above state: ${#cases[@]} menu cases, ${#restarts[@]} restarts"
    exit 0
fi

# 2. Dragged: the place is kept when the system's move loop ends. (The window manager draws
# the title bar, so the drag starts as a press on the title bar does: SC_MOVE with
# HTCAPTION while the button is down.) Then moved by the window manager alone, closed and
# started again: the place kept at close and the on-top state are back; the command line's
# choice holds for its session only.
xdotool mousemove --window "$W" 200 100 mousedown 1
wine_query syscommand Tavimor 0xF012 $(((100 << 16) | 200)) || e2e_fail "no window"
sleep 0.5
xdotool mousemove_relative 60 40 sleep 0.2 mousemove_relative 60 40 sleep 0.3 mouseup 1
sleep 0.5
DRAGGED_PLACE=$(wine_window_field place)
[[ $DRAGGED_PLACE != "$DEFAULT_PLACE" ]] || e2e_fail "the drag did not move the window"
e2e_expect_equal "place kept after a drag" "$(wine_setting positions $ARRANGEMENT)" \
    "$DRAGGED_PLACE"
xdotool windowmove "$W" 150 110
sleep 0.5
MOVED_PLACE=$(wine_window_field place)
[[ $MOVED_PLACE != "$DRAGGED_PLACE" ]] || e2e_fail "the window did not move from $DRAGGED_PLACE"
wine_close
e2e_expect_equal "place kept at close" "$(wine_setting positions $ARRANGEMENT)" "$MOVED_PLACE"
restart_cases

# 3. Kept values that do not fit: the defaults, the program starts, one line, no box. (What
# each value may hold is the shared logic's and tested there; these are the registry's own
# cases and the screens as Windows gives them.)
# name | key | value name | type | data | the line names
bad=(
    "a place off the screen|positions|$ARRANGEMENT|REG_SZ|5000,4000|"
    "a place of another arrangement|positions|1920x1080+0+0|REG_SZ|150,110|"
    "a place out of range|positions|$ARRANGEMENT|REG_SZ|2000000,10|positions/$ARRANGEMENT"
    "onTop as a number||onTop|REG_DWORD|1|onTop"
)
for row in "${bad[@]}"; do
    IFS="|" read -r name key value type data names <<<"$row"
    wine_settings_clear
    wine_setting_set "$key" "$value" "$type" "$data"
    wine_e2e_launch
    e2e_expect_equal "$name: place" "$(wine_window_field place)" "$DEFAULT_PLACE"
    expect_on_top "$name" "$(wine_setting "" onTop)" 0
    e2e_expect_equal "$name: message boxes" "$(wine_query boxes Tavimor | tr -d '\r')" 0
    expected_err=""
    [[ -n $names ]] && expected_err="tavimor: Settings: $names out of range or unreadable; the defaults are in force for them."
    e2e_expect_equal "$name: standard error" "$(tr -d '\r' <"$E2E_TMP/app.err")" "$expected_err"
    wine_close
    e2e_expect_equal "$name: exit status" "$APP_STATUS" 0
done

wine_settings_clear
echo "PASS: on top from both menus (${#cases[@]} cases), ${#restarts[@]} restarts, ${#bad[@]} kept values that do not fit"
