#!/usr/bin/env bash
# Many runs pressed as fast as the X server takes the presses: each run is one xdotool call
# with a press on Start, five on ZwischenZeit and one on Stopp, with no pause anywhere. The
# program handles the presses in order, and each press finds the buttons that the one
# before it left, so no press may be lost or doubled.
# Usage: press_storm.sh TAVIMOR E2E_CLOSE_REQUEST [RUNS]
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C
readonly RUNS=${3:-50} SPLITS=5

e2e_begin "$1" "$2"
e2e_launch LC_ALL=C

run_presses=(mousemove --window "$W" $LOWER_X $LOWER_Y mousedown 1 mouseup 1
             mousemove --window "$W" $TOP_X $TOP_Y)
for ((s = 0; s < SPLITS; s++)); do run_presses+=(mousedown 1 mouseup 1); done
run_presses+=(mousemove --window "$W" $LOWER_X $LOWER_Y mousedown 1 mouseup 1)

started=${EPOCHREALTIME/./}
for ((run = 0; run < RUNS; run++)); do
    xdotool "${run_presses[@]}" || e2e_fail "xdotool failed in run $((run + 1))"
done
sent=${EPOCHREALTIME/./}
e2e_read_boxes
handled=${EPOCHREALTIME/./}
mapfile -t lines <"$LOG_FILE"

# Counts of each kind of line.
starts=0 splits=0 stops=0 empties=0 others=0
for line in "${lines[@]}"; do
    if [[ -z $line ]]; then ((empties++))
    elif [[ $line =~ $START_RE ]]; then ((starts++))
    elif [[ $line =~ $SPLIT_RE ]]; then ((splits++))
    elif [[ $line =~ $STOP_RE ]]; then ((stops++))
    else ((others++)); echo "unexpected line: '$line'" >&2
    fi
done
printf 'runs %d: pressed START %d, ZWISCHEN %d, STOPP %d; logged START %d, ZWISCHEN %d, STOPP %d, empty lines %d, other lines %d\n' \
    "$RUNS" "$RUNS" $((RUNS * SPLITS)) "$RUNS" $starts $splits $stops $empties $others
printf "presses sent in %d ms, all handled %d ms later\n" $(((sent - started) / 1000)) $(((handled - sent) / 1000))

e2e_expect_equal "START records" $starts "$RUNS"
e2e_expect_equal "ZWISCHEN records" $splits $((RUNS * SPLITS))
e2e_expect_equal "STOPP records" $stops "$RUNS"
e2e_expect_equal "empty lines" $empties "$RUNS"
e2e_expect_equal "other lines" $others 0

# Newest first, each run is: an empty line, STOPP, the splits newest first, START; its
# elapsed values fall (or stay) from each line to the one below.
block=$((SPLITS + 3))
for ((run = 0; run < RUNS; run++)); do
    top=$((run * block))
    e2e_expect_equal "line $((top + 1))" "${lines[top]}" ""
    e2e_expect_match "line $((top + 2))" "${lines[top + 1]}" "$STOP_RE"
    for ((s = 0; s < SPLITS; s++)); do
        e2e_expect_match "line $((top + 3 + s))" "${lines[top + 2 + s]}" "$SPLIT_RE"
    done
    e2e_expect_match "line $((top + block))" "${lines[top + block - 1]}" "$START_RE"
    for ((k = top + 1; k < top + block - 1; k++)); do
        (($(e2e_hundredths "${lines[k]}") >= $(e2e_hundredths "${lines[k + 1]}"))) ||
            e2e_fail "elapsed value falls over time: '${lines[k + 1]}' then '${lines[k]}'"
    done
done
e2e_expect_equal "final display" "$DISPLAY_TEXT" "${lines[1]%% *}"

e2e_close
e2e_expect_equal "exit status" "$APP_STATUS" 0
echo "PASS: no press lost or doubled"
