#!/usr/bin/env bash
# Timer1's ticks of tavimor.exe under Wine, watched from another program through the display
# line's text (each tick rewrites it): over 3 s of a run they come evenly, at the pace of the
# screen (two frames of 60 Hz, at least 30 a second); none while the window is minimised or
# the session is locked (the window's "Tavimor.Ticking" property, a state), and at once after;
# the elapsed time has gone on meanwhile, and the display line read meanwhile (WM_GETTEXT, as
# a screen reader reads it) tells the current time. The running line selected and copied by
# the user (a click, Ctrl+A, Ctrl+C) is the text shown. Minimised by the window manager
# (xdotool windowminimize) is not tried: Wine does not make a window without a minimise box
# iconic when the X window manager iconifies it, so Windows never tells the program.
#
# The part "pace" (the default) checks that the ticks keep coming, the pauses and the copy;
# the part "spread" checks their intervals closely, those whose both changes were seen within
# a millisecond of the reading before, and is skipped where fewer than 30 or than 80 % of them
# were, on a machine too busy to read the display line that closely: the ticks' spread cannot
# be told from the reading's, nor from the machine's.
# Usage: e2e_ticks.sh TAVIMOR_EXE WINDOW_QUERY_EXE [pace|spread]
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
export LC_ALL=en_GB.UTF-8

readonly PART=${3:-pace}

wine_e2e_begin "$@"

readonly WM_WTSSESSION_CHANGE=0x2B1 WTS_SESSION_LOCK=7 WTS_SESSION_UNLOCK=8

# Watches the display line for MS milliseconds; sets TICKS to its figures (name=value words).
watch_ticks() {
    TICKS=$(wine_query ticks Tavimor "$1" | tr -d '\r') || e2e_fail "the display line cannot be watched"
}
# The value of one figure of TICKS.
figure() { sed -n "s/.*\\b$1=\\([0-9.]*\\).*/\\1/p" <<<"$TICKS"; }
# Whether an awk condition on the figures holds: holds 'mean > 30'
holds() {
    awk -v changes="$(figure changes)" -v polls="$(figure polls)" -v exact="$(figure exact)" \
        -v mean="$(figure mean)" -v sd="$(figure sd)" \
        -v p5="$(figure p5)" -v median="$(figure median)" -v p95="$(figure p95)" \
        -v max="$(figure max)" "BEGIN { exit !($1) }"
}
# The display's elapsed seconds.
display_seconds() {
    wine_read_display
    sed -n 's/^\([0-9]*\.[0-9]*\) .*/\1/p' <<<"$DISPLAY_TEXT"
}
now() { echo "${EPOCHREALTIME/,/.}"; }
# Waits up to 10 s for the window to tell whether its ticks run: await_ticking 1|0 WHAT.
await_ticking() {
    local i
    for ((i = 0; i < 100; i++)); do
        [[ $(wine_query ticking Tavimor | tr -d '\r') == "$1" ]] && return 0
        sleep 0.1
    done
    e2e_fail "$2: ticking is not $1 after 10 s"
}
# Fails unless an elapsed time read from the window lies within the time that can have passed
# since the start: elapsed_within WHAT ELAPSED FROM TO, where FROM is when the reading was
# asked for, or when what it reads was brought about, and TO when the reading came back. The
# start lies between the key sent (start_sent) and the window seen ticking (start_seen); the
# figures are shown in hundredths.
elapsed_within() {
    awk -v e="$2" -v from="$3" -v to="$4" -v s0="$start_sent" -v s1="$start_seen" \
        'BEGIN { exit !(e >= from - s1 - 0.01 && e <= to - s0 + 0.01) }' ||
        e2e_fail "$1: $2 s shown, not between" \
            "$(awk -v a="$start_seen" -v b="$3" 'BEGIN { print b - a }') and" \
            "$(awk -v a="$start_sent" -v b="$4" 'BEGIN { print b - a }') s after the start"
}

wine_e2e_launch LC_ALL=en_GB.UTF-8
start_sent=$(now)
xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key s
await_ticking 1 "started"
start_seen=$(now)

# 3 s of a run. Wine's screen is 60 Hz: a tick every two frames, 33.3 ms. The display line is
# read as often as the window answers; the spread's figures are of the intervals seen within a
# millisecond at both ends ("exact"; "polls": readings a millisecond).
watch_ticks 3000
echo "ticks over 3 s: $TICKS"
if [[ $PART == spread ]]; then
    wine_close
    # Only intervals whose both ends were seen within a millisecond count (exact): a reading
    # held up by the machine's load says nothing of the ticks' spread. Where most readings
    # were held up, the window, a Wine process like the watcher, was held up as well, and its
    # ticks' spread is the machine's.
    holds "exact >= 30 && exact >= 0.8 * (changes - 1)" ||
        e2e_skip "the machine is too busy to read the display line within a millisecond of" \
            "most of its changes ($TICKS): the ticks' spread cannot be told from the machine's"
    # figure checked | condition on the figures
    spread_cases=(
        "at least 30 ticks a second|changes >= 85"
        "the mean interval is two frames|mean > 31.3 && mean < 35.3"
        "the median interval is two frames|median > 32.3 && median < 34.3"
        "the middle 90 % within 6 ms of two frames|p5 > 27.3 && p95 < 39.3"
        "the spread is small|sd < 5"
    )
    for row in "${spread_cases[@]}"; do
        IFS='|' read -r name condition <<<"$row"
        holds "$condition" || e2e_fail "$name: $condition does not hold for $TICKS"
    done
    echo "PASS: even ticks over 3 s"
    exit 0
fi
holds "changes >= 30" || e2e_fail "the ticks keep coming: changes >= 30 does not hold for $TICKS"

# Paused | how | how it goes on
pause_cases=(
    "minimised|show Tavimor minimize|show Tavimor restore"
    "session locked|send Tavimor $WM_WTSSESSION_CHANGE $WTS_SESSION_LOCK 1|send Tavimor $WM_WTSSESSION_CHANGE $WTS_SESSION_UNLOCK 1"
)
for row in "${pause_cases[@]}"; do
    IFS='|' read -r name pause resume <<<"$row"
    # shellcheck disable=SC2086
    wine_query $pause >/dev/null || e2e_fail "$name: cannot pause"
    e2e_expect_equal "$name: ticking" "$(wine_query ticking Tavimor | tr -d '\r')" 0
    # Read meanwhile, the line tells the time now.
    asked=$(now)
    elapsed=$(display_seconds)
    elapsed_within "$name: the line read meanwhile" "$elapsed" "$asked" "$(now)"
    e2e_expect_equal "$name: ticking after the line was read" \
        "$(wine_query ticking Tavimor | tr -d '\r')" 0
    resumed=$(now)
    # shellcheck disable=SC2086
    wine_query $resume >/dev/null || e2e_fail "$name: cannot go on"
    e2e_expect_equal "$name: ticking again" "$(wine_query ticking Tavimor | tr -d '\r')" 1
    elapsed=$(display_seconds)
    # The first tick comes at once, with the time that passed meanwhile: the line shows at
    # least the time at which the window was asked to go on.
    elapsed_within "$name: the display after it" "$elapsed" "$resumed" "$(now)"
    watch_ticks 1000
    holds "changes >= 10" || e2e_fail "$name: too few ticks after: $TICKS"
    echo "$name: no ticks, the line read meanwhile current; then $elapsed s shown at once, and $TICKS"
done

# Copied while running, twice: each copy is the running text of its moment, the text the line
# shows between a reading just before the copy and one just after it; the second copy once the
# line has gone on from the first.
copied_seconds=()
for copy in 1 2; do
    wine_query clear || e2e_fail "cannot empty the clipboard"
    before=$(display_seconds)
    if ((copy == 2)); then
        for ((i = 0; i < 100; i++)); do
            awk -v a="$before" -v b="${copied_seconds[0]}" 'BEGIN { exit !(a > b) }' && break
            sleep 0.05
            before=$(display_seconds)
        done
    fi
    xdotool mousemove --window "$W" $LINE_X $LINE_Y click 1 key ctrl+a ctrl+c
    text=""
    for ((i = 0; i < 50; i++)); do
        text=$(wine_query clipboard) && [[ -n $text ]] && break
        sleep 0.1
    done
    after=$(display_seconds)
    e2e_expect_match "copy $copy of the running line" "$text" "$RUNNING_RE"
    seconds=${text%% *}
    awk -v e="$seconds" -v b="$before" -v c="$after" 'BEGIN { exit !(e >= b && e <= c) }' ||
        e2e_fail "copy $copy: $seconds s, not between the line's $before s before it and $after s after"
    ((copy == 1)) || awk -v a="$seconds" -v b="${copied_seconds[0]}" 'BEGIN { exit !(a > b) }' ||
        e2e_fail "copy 2 of the running line, $seconds s, is not later than copy 1, ${copied_seconds[0]} s"
    copied_seconds+=("$seconds")
done
echo "the running line copied: ${copied_seconds[*]} s"

wine_close
e2e_expect_equal "exit status" "$APP_STATUS" 0
echo "PASS: ticks over 3 s, none while minimised or locked, the running line copied"
