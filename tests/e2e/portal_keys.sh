#!/usr/bin/env bash
# The global keys on Wayland, through the desktop portal's GlobalShortcuts on a private session
# bus (fake_portal.py stands in for the portal) and a headless weston: the combinations are
# asked for as the preferred triggers, each activation acts by the rules of the window's own
# keys (a held key, activated again before it is let go, acts once), read back from the
# journal; and without a portal on the bus nothing is asked and the program starts quietly.
# Usage: portal_keys.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh"
e2e_private_bus "${BASH_SOURCE[0]}" -- "$@"
export LC_ALL=C

e2e_begin "$@"
BINDINGS=$E2E_TMP/bindings
journals=$XDG_STATE_HOME/tavimor
portal_pid="" weston_pid=""
portal_cleanup() {
    local pid
    for pid in $portal_pid $weston_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
    e2e_cleanup
}
trap portal_cleanup EXIT

socket=tavimor-$$
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
weston_pid=$!
for ((i = 0; i < 200; i++)); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$E2E_TMP/weston.log" >&2; e2e_fail "weston ended"; }
    sleep 0.05
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || e2e_fail "weston made no socket within 10 s"

launch_on_wayland() {
    (cd "$E2E_TMP" && exec env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
        "$E2E_APP" "$@") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
}
stop_app() { kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""; }

# The kinds of the journal's records, oldest first, one word each.
journal_kinds() {
    find "$journals" -type f -exec cat {} + 2>/dev/null | grep -oE 'START|ZWISCHEN|STOPP' |
        tr '\n' ' ' | sed 's/ $//'
}

# --- No portal on the bus: nothing bound, nothing said ------------------------------------------
launch_on_wayland --global-keys
sleep 3
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended without a portal"
stop_app
[[ ! -s $E2E_TMP/app.err ]] || e2e_fail "the program said without a portal: $(cat "$E2E_TMP/app.err")"
rm -rf "$journals"

# --- With a portal ----------------------------------------------------------------------------
/usr/bin/python3 "$here/fake_portal.py" "$BINDINGS" >"$E2E_TMP/portal.out" 2>&1 &
portal_pid=$!
for ((i = 0; i < 200; i++)); do grep -q ready "$E2E_TMP/portal.out" && break; sleep 0.05; done
grep -q ready "$E2E_TMP/portal.out" || e2e_fail "the fake portal did not start: $(cat "$E2E_TMP/portal.out")"

launch_on_wayland --global-keys
for ((i = 0; i < 200; i++)); do grep -q bound "$E2E_TMP/portal.out" && break; sleep 0.05; done
e2e_expect_equal "the shortcuts asked for" "$(cat "$BINDINGS" 2>/dev/null)" \
    "$(printf 'StartStopp CTRL+ALT+s\nZwischenZeit CTRL+ALT+z\nclear CTRL+ALT+c')"

# Shortcut | activations before it is let go | the journal's records afterwards
press_case() {
    local shortcut=$1 times=$2 expected=$3 i
    gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop \
        --method org.tavimor.TestPortal.Press "$shortcut" "$times" >/dev/null ||
        e2e_fail "the fake portal did not take Press $shortcut"
    for ((i = 0; i < 40; i++)); do
        [[ $(journal_kinds) == "$expected" ]] && break
        sleep 0.05
    done
    sleep 0.3  # and nothing more comes
    e2e_expect_equal "after $shortcut x$times" "$(journal_kinds)" "$expected"
}
press_case ZwischenZeit 1 ""
press_case StartStopp 1 "START"
press_case ZwischenZeit 4 "START ZWISCHEN"
press_case StartStopp 1 "START ZWISCHEN STOPP"
press_case ZwischenZeit 1 "START ZWISCHEN STOPP"
stop_app
[[ ! -s $E2E_TMP/app.err ]] || e2e_fail "the program said: $(cat "$E2E_TMP/app.err")"
echo "PASS"
