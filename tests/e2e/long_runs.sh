#!/usr/bin/env bash
# Runs under a faked wall clock (libfaketime): one across local midnight, which counts on
# into the new day; one of more than 10,000 seconds, whose elapsed values take a fifth
# integer digit; and two across the daylight-saving changes of Europe/Berlin, where the
# elapsed values show the seconds that passed while the time stamps follow the wall clock.
# Where the test sets the wall clock, the monotonic clock keeps real time, so the program sees
# a clock change; for the long run both jump together, as if the time had passed.
# TZ=UTC keeps local midnight where the fake clock puts it.
# Usage: long_runs.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C TZ=UTC

faketime_lib=""
for candidate in /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/lib/*/faketime/libfaketime.so.1; do
    [[ -e $candidate ]] && { faketime_lib=$candidate; break; }
done
[[ -n $faketime_lib ]] || { echo "FAIL: libfaketime is not installed" >&2; exit 1; }

e2e_begin "$@"

# The fake clock's setting lives in a file that the program reads at every clock reading,
# so the tests can set the time of day right before a press, however long the start-up took.
clock_file=$E2E_TMP/faketime.rc
clock_offset=0

# Moves the fake clock by the given seconds from real time.
set_clock_offset() {
    clock_offset=$1
    printf '%+d\n' "$clock_offset" >"$clock_file.new"
    mv "$clock_file.new" "$clock_file"
}

# Sets the fake clock so that it reads the given time of day (hh:mm:ss, UTC) now.
set_time_of_day() {
    local now target
    now=$(date +%s)
    target=$(date -u -d "$(date -u -d "@$now" +%F) $1" +%s)
    set_clock_offset $((target - now))
}

# Sets the fake clock to a moment given as a date text (with its zone) now.
set_moment() {
    set_clock_offset $(($(date -d "$1" +%s) - $(date +%s)))
}

# Starts the stopwatch with its clocks read through libfaketime, in a time zone (default
# UTC). With "faked-monotonic" as the second argument the monotonic clocks follow the fake
# clock's offset too (so set it before the launch: moving them back would stall the timers);
# otherwise they keep real time and the fake clock starts at real time.
launch_faked() {
    local zone=${1:-UTC} monotonic=(FAKETIME_DONT_FAKE_MONOTONIC=1)
    if [[ ${2:-} == faked-monotonic ]]; then
        monotonic=()
    else
        set_clock_offset 0
    fi
    e2e_launch LC_ALL=C TZ="$zone" LD_PRELOAD="$faketime_lib" \
        FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1 "${monotonic[@]}"
}

# Seconds of the day of an hh:mm:ss text.
seconds_of() {
    local h=${1:0:2} m=${1:3:2} s=${1:6:2}
    echo $((10#$h * 3600 + 10#$m * 60 + 10#$s))
}

# Checks that the STOPP line ($2) of a run begun by the START line ($1) holds the time that
# passed between their time stamps, to within the given seconds ($3); a stamp below the
# start's is in the next day.
expect_elapsed_matches_stamps() {
    local from to elapsed
    from=$(seconds_of "${1##* }")
    to=$(seconds_of "${2##* }")
    ((to < from)) && ((to += 86400))
    elapsed=$(e2e_hundredths "$2")
    ((elapsed >= (to - from - $3) * 100 && elapsed <= (to - from + $3 + 1) * 100)) ||
        e2e_fail "'$2' does not fit the time from '$1'"
}

# A run over midnight: started a few seconds before it, stopped once the display reads a
# time after it.
launch_faked
set_time_of_day 23:59:56
e2e_press $LOWER_X $LOWER_Y        # Start
e2e_await_display "^00[0-9]{2}\\.[0-9]{2}       laufend      00:00:[0-9]{2}\$" 20
e2e_press $LOWER_X $LOWER_Y        # Stopp
e2e_read_boxes
mapfile -t lines <"$LOG_FILE"
e2e_expect_equal "lines of the midnight run" "${#lines[@]}" 3
e2e_expect_match "START before midnight" "${lines[2]}" '^0000\.00        START     23:59:5[6-9]$'
e2e_expect_match "STOPP after midnight" "${lines[1]}" \
    '^00[0-9]{2}\.[0-9]{2}        STOPP     00:0[0-9]:[0-9]{2}$'
e2e_expect_equal "final display of the midnight run" "$DISPLAY_TEXT" "${lines[1]%% *}"
expect_elapsed_matches_stamps "${lines[2]}" "${lines[1]}" 1
echo "midnight: ${lines[2]} / ${lines[1]} / display $DISPLAY_TEXT"
e2e_close
e2e_expect_equal "exit status after the midnight run" "$APP_STATUS" 0

# A run of more than 10,000 s: once it runs, both clocks jump on by 10,500 s.
set_time_of_day 08:00:00
launch_faked UTC faked-monotonic
e2e_press $LOWER_X $LOWER_Y        # Start
e2e_await_display "$RUNNING_RE"
set_clock_offset $((clock_offset + 10500))
e2e_await_display "^1[0-9]{4}\\.[0-9]{2}       laufend      ${TIME_RE}\$"
e2e_press $LOWER_X $LOWER_Y        # Stopp
e2e_read_boxes
mapfile -t lines <"$LOG_FILE"
e2e_expect_equal "lines of the long run" "${#lines[@]}" 3
e2e_expect_match "START of the long run" "${lines[2]}" '^0000\.00        START     08:00:[0-9]{2}$'
e2e_expect_match "STOPP of the long run" "${lines[1]}" \
    '^105[0-9]{2}\.[0-9]{2}        STOPP     1[01]:[0-9]{2}:[0-9]{2}$'
e2e_expect_equal "final display of the long run" "$DISPLAY_TEXT" "${lines[1]%% *}"
expect_elapsed_matches_stamps "${lines[2]}" "${lines[1]}" 1
echo "long run: ${lines[2]} / ${lines[1]} / display $DISPLAY_TEXT"
e2e_close
e2e_expect_equal "exit status after the long run" "$APP_STATUS" 0

# A run across a daylight-saving change in Berlin, started ten seconds before it ($1, a date
# text) and stopped once the display's time of day matches $2; $3 is the hours the wall
# clock moves (-1 in autumn, 1 in spring). The elapsed seconds are the ones that passed.
run_across_change() {
    local lines
    launch_faked Europe/Berlin
    set_moment "$1"
    e2e_press $LOWER_X $LOWER_Y        # Start
    e2e_await_display "^00[0-9]{2}\\.[0-9]{2}       laufend      $2\$" 30
    e2e_press $LOWER_X $LOWER_Y        # Stopp
    e2e_read_boxes
    mapfile -t lines <"$LOG_FILE"
    e2e_expect_equal "lines of the run across $1" "${#lines[@]}" 3
    e2e_expect_match "STOPP of the run across $1" "${lines[1]}" \
        "^00[0-9]{2}\\.[0-9]{2}        STOPP     $2\$"
    e2e_expect_equal "final display of the run across $1" "$DISPLAY_TEXT" "${lines[1]%% *}"
    # The time that passed is the stamps' difference less the hours the clock moved.
    local from to
    from=$(seconds_of "${lines[2]##* }")
    to=$(seconds_of "${lines[1]##* }")
    expect_elapsed_matches_stamps "${lines[2]}" \
        "$(printf '%s %s' "${lines[1]%% *}" "$(seconds_as_time $((to - $3 * 3600)))")" 1
    echo "change $1: ${lines[2]} / ${lines[1]} / display $DISPLAY_TEXT"
    e2e_close
    e2e_expect_equal "exit status after the run across $1" "$APP_STATUS" 0
}

# hh:mm:ss of a number of seconds of the day.
seconds_as_time() {
    local s=$((($1 + 86400) % 86400))
    printf '%02d:%02d:%02d' $((s / 3600)) $((s / 60 % 60)) $((s % 60))
}

# Autumn: 03:00 summer time becomes 02:00 winter time. Spring: 02:00 becomes 03:00.
run_across_change "2026-10-25 02:59:50 CEST" "02:00:0[0-9]" -1
run_across_change "2026-03-29 01:59:50 CET" "03:00:0[0-9]" 1

echo "PASS: midnight run counts on, long run shows five integer digits," \
    "runs across clock changes show the seconds that passed"
