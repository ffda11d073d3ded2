#!/usr/bin/env bash
# The stopwatch through the AT-SPI accessibility bus, as a screen reader drives it: the tree,
# the Press action of each button stopped and running, and the events (atspi_check.py).
# Runs on a private D-Bus session, whose accessibility bus the session starts on demand.
# Usage: accessibility.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
if [[ -z ${TAVIMOR_PRIVATE_BUS:-} ]]; then
    TAVIMOR_PRIVATE_BUS=1 exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
source "$here/lib.sh"
export LC_ALL=C

e2e_begin "$@"
# The bus that the session's at-spi-bus-launcher starts for the program and the check.
unset AT_SPI_BUS_ADDRESS
e2e_launch LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$here/atspi_check.py" "$APP_PID" || e2e_fail "the accessibility check failed"
e2e_close
e2e_expect_equal "exit status" "$APP_STATUS" 0
echo "PASS: tree, Press on each button stopped and running, one announcement per record"
