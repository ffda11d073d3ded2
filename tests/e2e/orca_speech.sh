#!/usr/bin/env bash
# What Orca, the screen reader, says while the stopwatch is used: a start, a split and a stop,
# made by mouse, by key and by Orca's own click (its "left click" command on the button
# under its focus). For each, the new record's text is spoken exactly once, and nothing is
# spoken from the display line while the watch runs. A run left on by a killed program is
# offered by the next window, which Orca speaks once.
#
# Orca runs in the test's private D-Bus session on the test's Xvfb, with its speech captured
# from its debug output (orca_run.py), and is left running beside any other Orca. The session
# can start the accessibility bus and dconf, whose settings (Orca turns the desktop's
# toolkit-accessibility on) go to the test's HOME, set before the bus starts.
# Usage: orca_speech.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh"
command -v orca >/dev/null || e2e_skip "Orca is not installed"
e2e_private_bus "${BASH_SOURCE[0]}" org.a11y.Bus ca.desrt.dconf -- "$@"
export LC_ALL=C

e2e_begin "$@"
unset AT_SPI_BUS_ADDRESS
# The accessibility bus and its registry, started on demand by the session bus, make Orca's
# mouse clicks on this display.
dbus-update-activation-environment DISPLAY
SPEECH=$E2E_TMP/orca.debug
ORCA_PID=""
orca_cleanup() {
    if [[ -n $ORCA_PID ]]; then
        kill "$ORCA_PID" 2>/dev/null
        for ((i = 0; i < 30; i++)); do kill -0 "$ORCA_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$ORCA_PID" 2>/dev/null
        wait "$ORCA_PID" 2>/dev/null
    fi
    e2e_cleanup
}
trap orca_cleanup EXIT

# A window manager makes the window the active one, which Orca's review commands need.
e2e_window_manager --sm-disable
e2e_launch LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xdotool windowactivate --sync "$W"
/usr/bin/python3 "$here/orca_run.py" "$SPEECH" "$E2E_TMP/orca-settings" >"$E2E_TMP/orca.out" 2>&1 &
ORCA_PID=$!
for ((i = 0; i < 300; i++)); do
    grep -q "SPEECH OUTPUT" "$SPEECH" 2>/dev/null && break
    kill -0 "$ORCA_PID" 2>/dev/null || { cat "$E2E_TMP/orca.out" >&2; e2e_fail "Orca ended"; }
    sleep 0.1
done
grep -q "SPEECH OUTPUT" "$SPEECH" || e2e_fail "Orca said nothing within 30 s"
sleep 1

# The speech Orca has logged since line $1 of its debug output, one utterance a line.
spoken_since() {
    tail -n +"$(($1 + 1))" "$SPEECH" | grep -v "EVENT SYNTH" | sed -n "s/^.*SPEECH OUTPUT: '\([^']*\)'.*$/\1/p"
}
lines() { wc -l <"$SPEECH"; }

# Orca's "left click" on the object under its focus: the keypad's slash (desktop layout).
orca_click() { xdotool key KP_Divide; }

# How | action | place (mouse) / key / key that brings Orca's focus to the button first
cases=(
    "mouse start $LOWER_X,$LOWER_Y"
    "mouse split $TOP_X,$TOP_Y"
    "mouse stop $LOWER_X,$LOWER_Y"
    "key start s"
    "key split z"
    "key stop s"
    "orca start -"
    "orca split Tab"
    "orca stop shift+Tab"
)
declare -a SAID=()
for row in "${cases[@]}"; do
    read -r how what where <<<"$row"
    # Orca's focus is on the shown button of the place the press leaves it on: Stopp after a
    # start, Start after a stop; ZwischenZeit, next in the tab order after Stopp, with Tab.
    if [[ $how == orca && $where != - ]]; then
        xdotool key "$where"
        sleep 1
    fi
    mark=$(lines)
    case $how in
        mouse) e2e_press "${where%,*}" "${where#*,}" ;;
        key) xdotool key "$where" ;;
        orca) orca_click ;;
    esac
    # A run goes on for a while after a start and a split: the display line must stay silent.
    sleep 2
    SAID+=("$(spoken_since "$mark")")
    echo "== $how $what:"
    spoken_since "$mark" | sed 's/^/   /'
    tail -n +"$((mark + 1))" "$SPEECH" | grep "EVENT SYNTHESIZER" | sed 's/^/   (/; s/$/)/'
done

# The records made, oldest first, as the program's journal keeps them.
mapfile -t records < <(find "$XDG_STATE_HOME" -type f -name '*.log' -exec cat {} + | grep -E 'START|ZWISCHEN|STOPP' | tr -d '\r')
e2e_expect_equal "records made" "${#records[@]}" "${#cases[@]}"
squeeze() { tr -s ' ' <<<"$1"; }
for ((i = 0; i < ${#cases[@]}; i++)); do
    said=$(squeeze "${SAID[i]}")
    record=$(squeeze "${records[i]}")
    count=$(grep -cF -- "$record" <<<"$said")
    [[ $count == 1 ]] || e2e_fail "${cases[i]}: the record '$record' was spoken $count times in: $said"
    grep -q laufend <<<"$said" && e2e_fail "${cases[i]}: the display line was spoken: $said"
done
echo "PASS: each record spoken once, by mouse, key and Orca's click; the display line silent"

# A run left on by a killed program: the next window's offer to continue it is spoken once.
xdotool key s
sleep 1
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
sleep 1
mark=$(lines)
e2e_launch LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
xdotool windowactivate --sync "$W"
sleep 4
said=$(spoken_since "$mark")
echo "== the offer:"
sed 's/^/   /' <<<"$said"
count=$(grep -cE '^(notification )?A run of [0-9-]+ [0-9:]+ was still on, with 1 record\.$' <<<"$said")
[[ $count == 1 ]] || e2e_fail "the offer was spoken $count times in: $said"
echo "PASS: the offer of a run to continue spoken once"
