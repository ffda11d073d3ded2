#!/usr/bin/env bash
# tavimor.exe's global keys under Wine, with the focus in another program's window: off by
# default (the keys reach that window), turned on from the system menu, each combination in
# each state of the watch giving the record its letter's key gives, a combination another
# program holds reported once with the others working, turned off from the log's menu, and
# --global-keys (the part "keys", the default).
#
# Two parts check what Wine may not deliver, and are skipped where it does not: "x-client", a
# global key while a window that is not Wine's (an X client's) has the focus, and "held", a
# global key held down giving one record, which needs Wine to honour MOD_NOREPEAT (skipped only
# where Wine's own trace shows that Wine repeated the key).
# Usage: e2e_global_keys.sh TAVIMOR_EXE WINDOW_QUERY_EXE [keys|x-client|held]
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8

readonly GLOBAL_KEYS_COMMAND=0x120  # the system menu's "Keys in any window (...)"
readonly TAKEN_LINE="tavimor: The global key Ctrl+Alt+Z is held by another program; the other keys work."

readonly PART=${3:-keys}

wine_e2e_begin "$@"

# Another window takes the focus and tells its keys, for as long as the test may take (it ends
# with the prefix's server); in the part "keys" another program holds Ctrl+Alt+Z. (timeout
# itself in the background, so that ending it ends the program.)
if [[ $PART == keys ]]; then
    timeout -k 5 120 "$WINE" "$QUERY" hold-key Ctrl+Alt+Z 110 >"$E2E_TMP/hold.out" 2>&1 &
    HOLDER_PID=$!
fi
timeout -k 5 300 "$WINE" "$QUERY" other-window 290 >"$E2E_TMP/other.out" 2>&1 &
OTHER_PID=$!
for ((i = 0; i < 200; i++)); do
    OTHER=$(xdotool search --onlyvisible --name '^Other$' 2>/dev/null | head -n 1)
    [[ -n $OTHER && ($PART != keys || -s $E2E_TMP/hold.out) ]] && break
    sleep 0.1
done
[[ -n $OTHER ]] || e2e_fail "the other window did not appear"
[[ $PART == keys ]] &&
    e2e_expect_equal "the other program's key" "$(tr -d '\r' <"$E2E_TMP/hold.out")" held

# press_elsewhere KEYS...: the keys with the focus in the other window.
press_elsewhere() {
    xdotool windowactivate --sync "$OTHER" 2>/dev/null || xdotool windowfocus --sync "$OTHER"
    sleep 0.2
    xdotool key "$@"
    sleep 0.4
}

# The log's records, newest first, as the names START, SPLIT, STOP, BLANK.
log_kinds() {
    wine_read_log
    wine_log_lines
    local line kinds=()
    for line in "${LOG_LINES[@]}"; do
        if [[ $line =~ $START_RE ]]; then kinds+=(START)
        elif [[ $line =~ $SPLIT_RE ]]; then kinds+=(SPLIT)
        elif [[ $line =~ $STOP_RE ]]; then kinds+=(STOP)
        elif [[ -z $line ]]; then kinds+=(BLANK)
        else kinds+=("?$line"); fi
    done
    echo "${kinds[*]}"
}

# end_other_window: closes the program and the other window, and forgets the settings. (The
# other window's program ends with the prefix's server, not at once on a signal.)
end_other_window() {
    wine_close
    wine_settings_clear
    kill "$OTHER_PID" 2>/dev/null
    wine_prefix_stop
    wait "$OTHER_PID" 2>/dev/null
}

# A key while an X client that is not Wine's has the focus: Wine grabs no key on the X
# server, so there the key may never reach it.
if [[ $PART == x-client ]]; then
    wine_e2e_launch -- --global-keys
    press_elsewhere ctrl+alt+s
    e2e_expect_equal "x-client: a run started from the other window" "$(log_kinds)" START
    xmessage -geometry +420+20 other >/dev/null 2>&1 &
    XMESSAGE_PID=$!
    for ((i = 0; i < 100; i++)); do
        X_CLIENT=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1)
        [[ -n $X_CLIENT ]] && break
        sleep 0.1
    done
    [[ -n $X_CLIENT ]] || e2e_fail "xmessage showed no window"
    xdotool windowactivate --sync "$X_CLIENT" 2>/dev/null || xdotool windowfocus --sync "$X_CLIENT"
    sleep 0.2
    xdotool key ctrl+alt+z
    sleep 0.4
    kinds=$(log_kinds)
    kill "$XMESSAGE_PID" 2>/dev/null
    wait "$XMESSAGE_PID" 2>/dev/null
    end_other_window
    [[ $kinds == START ]] && e2e_skip "$("$WINE" --version) does not deliver a global key while" \
        "a window that is not Wine's has the focus"
    e2e_expect_equal "x-client: Ctrl+Alt+Z" "$kinds" "SPLIT START"
    echo "PASS: a global key while an X client has the focus"
    exit 0
fi

# A key held for 1.5 s, which the X server repeats: one record where Wine honours
# MOD_NOREPEAT. Wine's trace of the program (+keyboard: its RegisterHotKey calls; +msg: each
# message it takes) tells a repeat of Wine's from one of ours: the key must be registered with
# MOD_NOREPEAT and give one record per WM_HOTKEY the program took. Only when Wine delivered
# more than one WM_HOTKEY for the one press, each making its record, is the part skipped.
if [[ $PART == held ]]; then
    wine_e2e_launch WINEDEBUG=+keyboard,+msg -- --global-keys
    press_elsewhere ctrl+alt+s
    e2e_expect_equal "held: a run started from the other window" "$(log_kinds)" START
    # The identifier and the modifiers Ctrl+Alt+Z (virtual key 5A) was registered with.
    registered=$(sed -n 's/.*RegisterHotKey *(\([^,]*\),\([0-9]*\),\(0x[0-9a-fA-F]*\),5[aA]).*/\2 \3/p' \
        "$E2E_TMP/app.err" | tail -n 1)
    [[ -n $registered ]] || e2e_fail "held: Wine's trace shows no RegisterHotKey of Ctrl+Alt+Z:" \
        "$(grep -m 5 -i 'hotkey' "$E2E_TMP/app.err")"
    read -r id modifiers <<<"$registered"
    (((modifiers & 0x4000) != 0)) ||
        e2e_fail "held: Ctrl+Alt+Z is registered without MOD_NOREPEAT (modifiers $modifiers)"
    # WM_HOTKEY (0x312) messages for that identifier that the program took.
    hotkeys() { grep -c "msg 312 .* wp $(printf '%x' "$id") " "$E2E_TMP/app.err"; }
    before=$(hotkeys)
    xdotool keydown ctrl+alt+z
    sleep 1.5
    xdotool keyup ctrl+alt+z
    sleep 0.4
    records=$(($(log_kinds | wc -w) - 1))
    messages=$(($(hotkeys) - before))
    end_other_window
    ((messages >= 1)) || e2e_fail "held: the program took no WM_HOTKEY for Ctrl+Alt+Z" \
        "($records records)"
    ((records == messages)) || e2e_fail "held: $records records for $messages WM_HOTKEY messages" \
        "of Ctrl+Alt+Z held 1.5 s: the program repeats, not Wine"
    ((messages > 1)) && e2e_skip "$("$WINE" --version) delivered $messages WM_HOTKEY messages for" \
        "Ctrl+Alt+Z held 1.5 s although it is registered with MOD_NOREPEAT; the program made one" \
        "record for each"
    e2e_expect_equal "held: records for Ctrl+Alt+Z held 1.5 s" "$records" 1
    echo "PASS: a held global key gives one record"
    exit 0
fi

# 1. Off by default: the keys go to the window that has the focus.
wine_e2e_launch
press_elsewhere ctrl+alt+s
e2e_expect_equal "off: the log" "$(log_kinds)" ""
grep -q "key 0x53" "$E2E_TMP/other.out" || e2e_fail "off: S did not reach the other window"

# 2. On from the system menu: kept, Ctrl+Alt+Z reported as held, once.
wine_query syscommand Tavimor $GLOBAL_KEYS_COMMAND || e2e_fail "no window"
sleep 0.5
e2e_expect_equal "on: kept" "$(wine_setting "" globalKeys)" true
e2e_expect_equal "on: standard error" "$(tr -d '\r' <"$E2E_TMP/app.err")" "$TAKEN_LINE"

# Each key in each state; Ctrl+Alt+Z does nothing here, as the other program holds it.
# name | key | the log afterwards, newest first
cases=(
    "S while stopped starts|s|START"
    "Z (held elsewhere) while running|z|START"
    "C while running (clear is hidden)|c|START"
    "S while running stops|s|BLANK STOP START"
    "S while stopped starts again|s|START BLANK STOP START"
    "S stops|s|BLANK STOP START BLANK STOP START"
    "C while stopped clears|c|"
    "Z while stopped (no shown button)|z|"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name key expected <<<"$row"
    press_elsewhere ctrl+alt+$key
    e2e_expect_equal "$name" "$(log_kinds)" "$expected"
done

# 3. Off from the log's menu (its last item): the keys reach the other window again; on
# again from the system menu, the held key is not reported a second time.
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 3
for ((i = 0; i < 100; i++)); do wine_query menu && break; sleep 0.05; done
xdotool key Up Return
sleep 0.5
e2e_expect_equal "off again: kept" "$(wine_setting "" globalKeys)" false
press_elsewhere ctrl+alt+s
e2e_expect_equal "off again: the log" "$(log_kinds)" ""
wine_query syscommand Tavimor $GLOBAL_KEYS_COMMAND
sleep 0.5
e2e_expect_equal "on again: reported once" "$(tr -d '\r' <"$E2E_TMP/app.err")" "$TAKEN_LINE"
wine_query syscommand Tavimor $GLOBAL_KEYS_COMMAND  # off, as kept for the next start
sleep 0.3
wine_close

# 4. --global-keys for this session, the setting off; the other program has let Ctrl+Alt+Z go.
kill "$HOLDER_PID" 2>/dev/null
wait "$HOLDER_PID" 2>/dev/null
wine_e2e_launch -- --global-keys
press_elsewhere ctrl+alt+s ctrl+alt+z
e2e_expect_equal "--global-keys: the log" "$(log_kinds)" "SPLIT START"
e2e_expect_equal "--global-keys: standard error" "$(tr -d '\r' <"$E2E_TMP/app.err")" ""
e2e_expect_equal "--global-keys: kept" "$(wine_setting "" globalKeys)" false
end_other_window
echo "PASS: off by default, ${#cases[@]} key cases with another window focused, a key another program holds reported once, off and on from both menus, --global-keys"
