#!/usr/bin/env bash
# The journal of the real program when the disk fails during a run: keys S, Z, Z, then the
# disk fails, more Z, then it works again, more Z and S to stop. The journal must then hold
# every record of the log, in order, each once and whole, both before the window is closed
# (the first record after the disk came back put the file right) and after; the user is told
# once on stderr, and no temporary file is left. Closing while the disk fails asks first.
#
# With E2E_JOURNAL_FAULTS (the path of the journal_faults.c injector), the disk fails through
# it: writes as on a full disk, then syncs as on a failing disk. With E2E_JOURNAL_TMPFS=1 the
# journal folder is a tiny tmpfs, really filled up and freed again (skipped with 77 where it
# cannot be mounted).
# Usage: journal_faults.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C

e2e_begin "$@"
journals=$XDG_STATE_HOME/tavimor
flag=$E2E_TMP/disk-fails
faults=$E2E_TMP/faults.log
problem_re='records are not kept on disk'

mounted=""
unmount() {
    [[ -n $mounted ]] && umount "$mounted"
    mounted=""
}
trap 'unmount; e2e_cleanup' EXIT

# The log's lines in the order made, CR LF ended, as the journal holds them.
log_in_time_order() {
    tac "$LOG_FILE" | sed 's/$/\r/'
}

# Types keys into the window: a click on its background first gives it the keyboard (without
# a window manager X gives the keys to no window until one is clicked).
keys() {
    xdotool mousemove --window "$W" 10 100 click 1
    xdotool key --delay 30 "$@"
}

# Waits up to 10 s for the problem line on stderr; closes the message box that comes with it,
# if any, which would cover the window.
await_problem() {
    local i box
    for ((i = 0; i < 200; i++)); do
        grep -q "$problem_re" "$E2E_TMP/app.err" && break
        sleep 0.05
    done
    grep -q "$problem_re" "$E2E_TMP/app.err" || e2e_fail "$1: the failure was not told"
    for ((i = 0; i < 40; i++)); do
        box=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Tavimor$' 2>/dev/null |
            grep -vx "$W" | head -n 1)
        [[ -n $box ]] && break
        sleep 0.05
    done
    if [[ -n $box ]]; then "$E2E_CLOSER" "$box" || e2e_fail "$1: could not close the box"; fi
}

# Compares the journal's records with the log; waits up to 10 s for them to match.
expect_journal() {
    local name=$1 files i
    log_in_time_order >"$E2E_TMP/expected"
    for ((i = 0; i < 200; i++)); do
        mapfile -t files < <(find "$journals" -name 'tavimor-*.log' -type f)
        if ((${#files[@]} == 1)); then
            tail -n +4 "${files[0]}" | grep -v '^# Run started: ' >"$E2E_TMP/records"
            cmp -s "$E2E_TMP/records" "$E2E_TMP/expected" && break
        fi
        sleep 0.05
    done
    e2e_expect_equal "$name: journal files" "${#files[@]}" 1
    cmp -s "$E2E_TMP/records" "$E2E_TMP/expected" ||
        e2e_fail "$name: the journal differs from the log: $(diff <(cat -A "$E2E_TMP/expected") <(cat -A "$E2E_TMP/records"))"
    head -n 1 "${files[0]}" | grep -q '^# Tavimor journal' || e2e_fail "$name: the head is lost"
}

# One run: NAME, the keys typed while the disk fails, how it fails (write, sync, or tmpfs).
run() {
    local name=$1 failing=$2 how=$3 environment=(LC_ALL=C) i question
    rm -rf "$journals" "$flag" "$faults"
    mkdir -p "$journals"
    if [[ $how == tmpfs ]]; then
        mount -t tmpfs -o size=64k,mode=700 tmpfs "$journals" 2>/dev/null || {
            echo "SKIP: a tmpfs cannot be mounted here (needs root in a mount namespace)"
            exit 77
        }
        mounted=$journals
    else
        environment+=(LD_PRELOAD="$E2E_JOURNAL_FAULTS" TAVIMOR_FAULT_FLAG="$flag"
            TAVIMOR_FAULT_DIR="$journals" TAVIMOR_FAULT_CALLS="$how" TAVIMOR_FAULT_LOG="$faults")
    fi
    e2e_launch "${environment[@]}"
    keys s z z
    if [[ $how == tmpfs ]]; then
        # Every free page taken: the journal's writes fail once they need a new one.
        head -c 1M /dev/zero >"$journals/filler" 2>/dev/null
    else
        touch "$flag"
    fi
    # shellcheck disable=SC2086
    keys $failing
    await_problem "$name"
    keys z z
    if [[ $how == write ]]; then
        # Closing while records are pending asks first; closing the question cancels it.
        "$E2E_CLOSER" "$W" || e2e_fail "$name: could not send the close request"
        question=""
        for ((i = 0; i < 200; i++)); do
            question=$(xdotool search --all --onlyvisible --pid "$APP_PID" \
                --name '^Records not on disk$' 2>/dev/null | head -n 1)
            [[ -n $question ]] && break
            sleep 0.05
        done
        [[ -n $question ]] || e2e_fail "$name: closing with records pending did not ask"
        "$E2E_CLOSER" "$question" || e2e_fail "$name: could not cancel the question"
        sleep 0.5
        kill -0 "$APP_PID" 2>/dev/null || e2e_fail "$name: the window closed, though cancelled"
        echo "$name: closing with records pending asked; cancelled, the window stayed"
    fi
    if [[ $how == tmpfs ]]; then rm -f "$journals/filler"; else rm -f "$flag"; fi
    keys z z s
    e2e_read_boxes
    e2e_kinds "$(head -n 1 "$LOG_FILE")" "$(tail -n 1 "$LOG_FILE")"
    e2e_expect_equal "$name: first and last lines of the log" "$KINDS" "- START"
    expect_journal "$name, while running"
    e2e_close
    e2e_expect_equal "$name: exit status" "$APP_STATUS" 0
    expect_journal "$name, after closing"
    e2e_expect_equal "$name: problems told" "$(grep -c "$problem_re" "$E2E_TMP/app.err")" 1
    e2e_expect_equal "$name: files left" "$(find "$journals" -name '*.new' | wc -l)" 0
    if [[ $how != tmpfs ]]; then
        [[ -s $faults ]] || e2e_fail "$name: the injector failed no call"
        echo "$name: $(cut -d' ' -f1 "$faults" | sort | uniq -c | tr -s ' \n' ' ')calls failed"
    fi
    echo "$name: $(grep -c 'START\|ZWISCHEN\|STOPP' "$E2E_TMP/records") records, all in the journal"
    unmount
}

if [[ ${E2E_JOURNAL_TMPFS:-} == 1 ]]; then
    # About 130 records fill the journal's first page; the ones past it hit the full disk.
    run "tmpfs full" "$(printf 'z %.0s' {1..150})" tmpfs
    echo "PASS: a really full disk loses no record"
    exit 0
fi
[[ -n ${E2E_JOURNAL_FAULTS:-} ]] || e2e_fail "E2E_JOURNAL_FAULTS names no injector"
run "disk full" "z z z" write
run "syncs fail" "z z z" sync
echo "PASS: a disk full or failing during a run loses no record"
