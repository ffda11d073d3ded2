#!/usr/bin/env bash
# The stopwatch through the AT-SPI accessibility bus, as a screen reader drives it: the tree,
# the Press action of each button stopped and running, and the events (atspi_check.py).
# Runs on a private D-Bus session, whose accessibility bus the session starts on demand.
# Usage: accessibility.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh"
e2e_private_bus "${BASH_SOURCE[0]}" org.a11y.Bus -- "$@"
export LC_ALL=C

e2e_begin "$@"
# The bus that the session's at-spi-bus-launcher starts for the program and the check.
unset AT_SPI_BUS_ADDRESS

echo "== X (Xvfb)"
e2e_launch LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$here/atspi_check.py" "$APP_PID" || e2e_fail "the accessibility check on X failed"
e2e_close
e2e_expect_equal "exit status on X" "$APP_STATUS" 0

# The same on a Wayland compositor without a screen: the window comes up, the tree and the
# actions are the same.
echo "== Wayland (weston, headless)"
socket=tavimor-$$
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; e2e_cleanup' EXIT
for ((i = 0; i < 200; i++)); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$E2E_TMP/weston.log" >&2; e2e_fail "weston ended"; }
    sleep 0.05
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || e2e_fail "weston made no socket within 10 s"
(cd "$E2E_TMP" && exec env -u DISPLAY LC_ALL=C QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$E2E_APP") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
APP_PID=$!
/usr/bin/python3 "$here/atspi_check.py" "$APP_PID" || e2e_fail "the accessibility check on Wayland failed"
kill "$APP_PID"
wait "$APP_PID"
APP_PID=""
[[ ! -s $E2E_TMP/app.err ]] || e2e_fail "the program said on Wayland: $(cat "$E2E_TMP/app.err")"

echo "PASS: tree, Press on each button stopped and running, one announcement per record; on X and Wayland"
