# Wake-ups of a process's threads, from /proc. Sourced, not run.
#
#   thread_switches PID [involuntary]   "TID COUNT" lines: each thread's voluntary context
#                                       switches so far, each the end of a sleep (a wait for a
#                                       timer, a file descriptor, a lock, a reply): its
#                                       wake-ups. With `involuntary`, the scheduler's
#                                       preemptions by other work instead, which are not.
#   switches_between BEFORE AFTER       the switches between two such readings, of the
#                                       threads in the second: a thread that ended in between
#                                       takes its count with it, so a plain difference of sums
#                                       could go below zero.

thread_switches() {
    local task key=voluntary_ctxt_switches
    [[ ${2:-} == involuntary ]] && key=nonvoluntary_ctxt_switches
    for task in /proc/"$1"/task/*; do
        awk -v tid="${task##*/}" -v key="$key:" '$1 == key { n += $2 } END { print tid, n }' \
            "$task/status" 2>/dev/null || true
    done
}

switches_between() {
    awk 'NR == FNR { before[$1] = $2; next } { n += $2 - before[$1] } END { print n + 0 }' \
        <(printf '%s\n' "$1") <(printf '%s\n' "$2")
}
