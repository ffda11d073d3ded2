#!/usr/bin/env bash
# tavimor.exe under Wine in the user's regional settings: a German locale writes a comma and
# a 24-hour time, an American one a point and a 12-hour time with AM or PM. Wine takes the
# user's locale from LC_ALL.
# Usage: e2e_locales.sh TAVIMOR_EXE WINDOW_QUERY_EXE
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

# locale | elapsed value | time of day
cases=(
    "de_DE.UTF-8|[0-9]{4},[0-9]{2}|[0-9]{2}:[0-9]{2}:[0-9]{2}"
    "en_US.UTF-8|[0-9]{4}\\.[0-9]{2}|([1-9]|1[0-2]):[0-9]{2}:[0-9]{2} (AM|PM)"
)

wine_e2e_begin "$@"
for row in "${cases[@]}"; do
    IFS='|' read -r locale elapsed time <<<"$row"
    if ! locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf8}"; then
        e2e_fail "$locale is not generated on this machine (scripts/setup.sh --tests makes it)"
    fi
    # The locale is the server's too: start a fresh one for each.
    wine_prefix_stop
    wine_e2e_launch LC_ALL="$locale"
    xdotool mousemove --window "$W" $LOWER_X $LOWER_Y click 1   # Start
    e2e_await_display "^${elapsed}       laufend      ${time}\$"
    xdotool mousemove --window "$W" $TOP_X $TOP_Y click 1       # ZwischenZeit
    xdotool mousemove --window "$W" $LOWER_X $LOWER_Y click 1   # Stopp
    wine_read_boxes
    wine_log_lines
    e2e_expect_equal "$locale: lines" "${#LOG_LINES[@]}" 4
    e2e_expect_match "$locale: stop" "${LOG_LINES[1]}" "^${elapsed}        STOPP     ${time}\$"
    e2e_expect_match "$locale: split" "${LOG_LINES[2]}" "^${elapsed}    ZWISCHEN  ${time}\$"
    e2e_expect_match "$locale: start" "${LOG_LINES[3]}" "^${elapsed}        START     ${time}\$"
    e2e_expect_equal "$locale: final display" "$DISPLAY_TEXT" "${LOG_LINES[1]%% *}"
    wine_close
    e2e_expect_equal "$locale: exit status" "$APP_STATUS" 0
done
echo "PASS: German and American regional settings"
