#!/usr/bin/env python3
"""The wineserver requests of each tick on tavimor.exe's window thread, from a WINEDEBUG=+server
trace (the server's standard error): the ticks are the tick thread's posted kTickMessage
(WM_APP + 2); each tick's requests run from its message to the next one's. Prints the average
per tick, by request, over the ticks of the run (the first 5 and the last 2 left out: the
start and the stop).

Usage: wine_requests.py TRACE
"""
import collections
import re
import sys

TICK = "msg=00008002"


def main(path):
    with open(path, errors="replace") as trace:
        lines = trace.read().splitlines()
    window = tick_thread = None
    for line in lines:
        m = re.match(r"^([0-9a-f]{4}): send_message\( id=([0-9a-f]{4}).*" + TICK, line)
        if m:
            tick_thread, window = m.group(1), m.group(2)
            break
    if window is None:
        print("wine_requests: no tick in the trace", file=sys.stderr)
        return 1
    ticks, current = [], None
    for line in lines:
        if not line.startswith(window + ": "):
            continue
        body = line[6:]
        if body.startswith("get_message() = 0") and TICK in body:
            if current is not None:
                ticks.append(current)
            current = collections.Counter()
        elif current is not None and not re.search(r"\) = ", body):
            m = re.match(r"([a-z_]+)\(", body)  # a request, not its reply
            if m:
                current[m.group(1)] += 1
    ticks = ticks[5:-2]
    if not ticks:
        print("wine_requests: too few ticks in the trace", file=sys.stderr)
        return 1
    total = collections.Counter()
    for t in ticks:
        total.update(t)
    n = len(ticks)
    print(f"window thread {window}: {sum(total.values()) / n:.1f} requests a tick over {n} ticks"
          f" (tick thread {tick_thread})")
    for name, count in total.most_common():
        if count / n >= 0.05:
            print(f"  {name:<24} {count / n:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]) if len(sys.argv) == 2 else 2)
