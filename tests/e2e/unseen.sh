#!/usr/bin/env bash
# No platform timer while the running window cannot be seen, and one again when it is seen:
# minimised by the window manager (openbox, xdotool windowminimize) and restored; the screen
# saver on and off, as org.freedesktop.ScreenSaver and org.gnome.ScreenSaver tell it on the
# session bus; logind's session locked (LockedHint) and switched away from (Active), as told on
# the system bus. The desktop's services are fakes (fake_session_lock.py) on a private bus that
# stands for both buses. The watch runs on meanwhile: stopped at the end, the display has the
# time between the presses that started and stopped it, bounded by when each press was sent and
# when its effect was seen, never by a guess of how long a step takes.
#
# Whether the platform timer runs is read as a state, not a time: the window's thread waits in
# poll() with a timeout of a tick at most while a tick is due, and with none or a long one
# otherwise (/proc/PID/syscall). The part "wayland" is skipped: a headless Wayland compositor offers
# nothing that minimises a window.
# Usage: unseen.sh TAVIMOR E2E_CLOSE_REQUEST [x11|wayland]
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
if [[ ${3:-x11} == wayland ]]; then
    echo "SKIP: minimising on a headless Wayland compositor: weston's headless backend has no" \
        "shell that minimises a window, and xdg-shell tells a client no minimised state"
    exit 77
fi
source "$here/lib.sh"
e2e_private_bus "${BASH_SOURCE[0]}" -- "$@"
export LC_ALL=C
export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS

for tool in openbox gdbus; do
    command -v "$tool" >/dev/null || e2e_skip "$tool is missing"
done
/usr/bin/python3 -c 'import gi' 2>/dev/null || e2e_skip "python3-gi is missing"

e2e_begin "$@"
fake_pid=""
unseen_cleanup() {
    [[ -n $fake_pid ]] && kill "$fake_pid" 2>/dev/null && wait "$fake_pid" 2>/dev/null
    e2e_cleanup
}
trap unseen_cleanup EXIT

/usr/bin/python3 "$here/fake_session_lock.py" >"$E2E_TMP/fake.out" 2>&1 &
fake_pid=$!
for ((i = 0; i < 200; i++)); do
    grep -q ready "$E2E_TMP/fake.out" 2>/dev/null && break
    kill -0 "$fake_pid" 2>/dev/null || { cat "$E2E_TMP/fake.out" >&2; e2e_fail "the fake services ended"; }
    sleep 0.05
done
grep -q ready "$E2E_TMP/fake.out" || e2e_fail "the fake services did not start within 10 s"

e2e_window_manager

# What the window's thread waits for: "ticking" (poll with a timeout of a tick at most, 100 ms:
# a tick is due), "still" (poll with none, or one longer than a second: no tick is due; the
# D-Bus connection keeps timers of its own), or "busy" (not waiting now, or in between).
timer_state() {
    local call timeout
    read -r -a call <"/proc/$APP_PID/syscall" 2>/dev/null || { echo busy; return; }
    [[ ${call[0]} == 7 ]] || { echo busy; return; }  # poll(fds, count, timeout)
    timeout=$((call[3] & 0xffffffff))
    if ((timeout == 0xffffffff || timeout > 1000)); then
        echo still
    elif ((timeout <= 100)); then
        echo ticking
    else
        echo busy
    fi
}
# Waits up to 10 s for the state: await_state STATE WHAT.
await_state() {
    local i state=""
    for ((i = 0; i < 200; i++)); do
        state=$(timer_state)
        [[ $state == "$1" ]] && return 0
        sleep 0.05
    done
    e2e_fail "$2: the window's thread is $state, not $1, after 10 s"
}
lock() {
    gdbus call --session --dest org.freedesktop.login1 --object-path /org/tavimor/TestLock \
        --method "org.tavimor.TestLock.$1" "${@:2}" >/dev/null || e2e_fail "cannot call $1"
}
now() { echo "${EPOCHREALTIME/,/.}"; }

e2e_launch
await_state still "stopped"
# The watch starts at a moment between the press sent and its timer seen running.
press_sent=$(now)
e2e_press $LOWER_X $LOWER_Y
await_state ticking "running"
running_seen=$(now)

# What hides it | what shows it again
cases=(
    "minimised|xdotool windowminimize --sync $W|xdotool windowactivate --sync $W"
    "the screen saver on|lock SetSaver freedesktop true|lock SetSaver freedesktop false"
    "GNOME's screen saver on|lock SetSaver gnome true|lock SetSaver gnome false"
    "logind's session locked|lock SetSession true true|lock SetSession false true"
    "logind's session inactive|lock SetSession false false|lock SetSession false true"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name hide show <<<"$row"
    $hide
    await_state still "$name"
    $show
    await_state ticking "$name, then seen again"
    echo "$name: no platform timer; one again after"
done

# Stopped, the display shows the time of the run, exactly: the time between the two presses
# as handled, each known to lie between its press sent and its effect seen. The time while
# unseen counts; nothing is counted twice.
stop_sent=$(now)
e2e_press $LOWER_X $LOWER_Y
await_state still "stopped again"
still_seen=$(now)
e2e_await_display "$FINAL_RE"
least=$(awk -v a="$running_seen" -v b="$stop_sent" 'BEGIN { print b - a }')
most=$(awk -v a="$press_sent" -v b="$still_seen" 'BEGIN { print b - a }')
awk -v shown="$DISPLAY_TEXT" -v least="$least" -v most="$most" \
    'BEGIN { exit !(shown >= least - 0.01 && shown <= most + 0.01) }' ||
    e2e_fail "the display shows $DISPLAY_TEXT s for a run of between $least and $most s"
echo "the run, unseen five times, shows $DISPLAY_TEXT s"
e2e_close
e2e_expect_equal "exit status" "$APP_STATUS" 0
echo "PASS: no platform timer while minimised, the saver on, the session locked or inactive"
