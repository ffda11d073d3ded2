#!/usr/bin/env bash
# tavimor.exe under Wine as a screen reader sees it, through a probe in a second process
# (accessibility_probe.exe): the names, descriptions and keys that MSAA reports; the display
# line's value while the watch runs; the WinEvents of a run (one announcement per record,
# nothing from the display line while it runs, the focus event on Start at the stop) and
# the display line's final value; the focus after
# a stop that hid the focused button and after the window is activated again; the log's
# insertion point on the newest record; an assistive press on a hidden button; and the
# colours with changed system colours (high contrast off: the design stays), from screen
# pixels.
# Usage: e2e_accessibility.sh TAVIMOR_EXE WINDOW_QUERY_EXE ACCESSIBILITY_PROBE_EXE
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8
PROBE=$(realpath "${3:?path of accessibility_probe.exe}")
here=$(dirname "${BASH_SOURCE[0]}")

wine_e2e_begin "$1" "$2"
probe() { wine_run 60 "$PROBE" "$@" | tr -d '\r'; }

# System colours changed before the start, put back at the end: window text blue, button
# face and window yellow. With high contrast off only the window-text parts follow them.
SAVED_COLOURS=""
restore_colours() { [[ -n $SAVED_COLOURS ]] && probe colours $SAVED_COLOURS >/dev/null; }
trap 'restore_colours; wine_e2e_cleanup' EXIT
SAVED_COLOURS=$(probe colours 8=0000ff 15=ffff00 5=ffff00 | tr '\n' ' ') ||
    e2e_fail "cannot set the system colours"

wine_e2e_launch LC_ALL=en_GB.UTF-8 -- --no-journal

# Names, values and descriptions as MSAA gives them: "class|name|value|state|...".
names=$(probe names Tavimor) || e2e_fail "the probe cannot reach the window"
echo "$names" | sed 's/^/   /'
grep -q '^Edit|Anzeige|' <<<"$names" || e2e_fail "the display line is not named Anzeige"
grep -q '^Edit|Protokoll|' <<<"$names" || e2e_fail "the log is not named Protokoll"
# Each button: its name, a description that ends with its key, and the key as its shortcut.
for button in Start:S ZwischenZeit:Z Stopp:S clear:C; do
    caption=${button%:*} key=${button#*:}
    grep -Eq "^Button\|$caption\|[^|]*\|[^|]*\|[^|]* (Key|Taste) $key\.\|$key\|" <<<"$names" ||
        e2e_fail "the button $caption is not named, described and keyed as $key"
done

# The colours on the screen: the rule follows the window-text colour (blue); the window's
# grey, the arrow's red and the buttons' colours stay as designed.
read -r X Y < <(probe origin Tavimor)
xwd -root -silent >"$E2E_TMP/screen.xwd"
# Point | expected colour
points=("150 32 0000ff" "13 150 ff0000" "5 60 808080" "300 95 ffc0c0" "300 10 ffc080" "100 59 008000")
for point in "${points[@]}"; do
    read -r px py colour <<<"$point"
    got=$(python3 "$here/screen_pixels.py" "$E2E_TMP/screen.xwd" pixel $((X + px)) $((Y + py)))
    e2e_expect_equal "colour at $px,$py" "$got" "$colour"
done
restore_colours
SAVED_COLOURS=""

# A run: start by mouse, split by key, 3 s of running, stop by key; WinEvents watched all along.
wine_run 60 "$PROBE" watch Tavimor 9000 >"$E2E_TMP/events.txt" &
watcher=$!
for ((i = 0; i < 100; i++)); do grep -q watching "$E2E_TMP/events.txt" && break; sleep 0.1; done
xdotool mousemove --window "$W" $LOWER_X $LOWER_Y click 1
sleep 1
xdotool key z
sleep 0.5
value=$(probe names Tavimor | sed -n 's/^Edit|Anzeige|\([^|]*\)|.*$/\1/p')
e2e_expect_match "the display line's value while running" "$value" "$RUNNING_RE"
sleep 3
xdotool key s
wait "$watcher"
events=$(tr -d '\r' <"$E2E_TMP/events.txt")

# Events: "ms event class id object child text". Text2 is control 105, the buttons 100-103.
announced=$(grep -c '^[0-9]* 0x8019 ' <<<"$events")
e2e_expect_equal "announcements (live region changes) in the run" "$announced" 3
for kind in START ZWISCHEN STOPP; do
    grep -q "^[0-9]* 0x8019 Static - .*$kind" <<<"$events" || e2e_fail "no announcement of $kind"
done
started=$(grep -m1 '^[0-9]* 0x8019 .*START' <<<"$events" | cut -d' ' -f1)
stopped=$(grep -m1 '^[0-9]* 0x8019 .*STOPP' <<<"$events" | cut -d' ' -f1)
from_line=$(awk -v a="$started" -v b="$stopped" '$3 == "Edit" && $4 == 105 && $1 > a && $1 < b' <<<"$events")
[[ -z $from_line ]] || e2e_fail "events from the display line while running: $(head -n 3 <<<"$from_line")"
after=$(awk -v b="$stopped" '$1 >= b - 50' <<<"$events")
grep -q '^[0-9]* 0x8005 Button 101 ' <<<"$after" || e2e_fail "no focus event on Start after the stop: $after"
# The final value is in the EDIT again, which reports it on Windows (Wine's EDIT raises no
# value events at all).
value=$(probe names Tavimor | sed -n 's/^Edit|Anzeige|\([^|]*\)|.*$/\1/p')
e2e_expect_match "the display line's value after the stop" "$value" "$FINAL_RE"
value=$(wine_query line Tavimor)
e2e_expect_match "the display line's text after the stop" "$value" "$FINAL_RE"
echo "   events: $announced announcements, none from the display line over $(((stopped - started) / 1000)) s"

# The focus: on Start after the stop (Stopp, which had it, is hidden), and after the window
# was left and activated again.
e2e_expect_equal "focus after the stop" "$(probe focus Tavimor)" "Button 101 Start"
probe bounce Tavimor
e2e_expect_equal "focus after activation" "$(probe focus Tavimor)" "Button 101 Start"

# The log's insertion point: on the STOPP record, after the empty line that ends the run.
e2e_expect_equal "the log's insertion point" "$(probe caret Tavimor)" "2 2"

# An assistive press on a hidden button does nothing: Stopp and ZwischenZeit while stopped.
wine_read_log
before=$(cat "$LOG_FILE")
probe press Tavimor Stopp
probe press Tavimor ZwischenZeit
sleep 0.5
wine_read_log
e2e_expect_equal "the log after presses on hidden buttons" "$(cat "$LOG_FILE")" "$before"

wine_close
e2e_expect_equal "exit status" "$APP_STATUS" 0
echo "PASS: names, the display line's value and silence, one announcement per record, focus, caret, hidden presses, colours"
