"""The stopwatch as a screen reader meets it on the AT-SPI bus.

Usage: atspi_check.py PID

Checks the accessible tree (a frame; the buttons with a description, a Press action and its
key; the display line read-only and not editable; no decorative lines), then a table of Press
actions on each button, stopped and running, against the log read through the Text interface,
and the events a screen reader gets: one text insertion of the new line for each record, the
log's caret on the newest record, nothing from the display line while the watch runs, and its
final text once it stops, and one notification named by each record. Prints the event trace
of the run.
"""
import re
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The interface getters used here are the ones every libatspi 2.x has; newer names are not.
warnings.filterwarnings("ignore", category=DeprecationWarning)

ELAPSED = r"-?[0-9]{4,}\.[0-9]{2}"
STAMP = r"[0-9]{2}:[0-9]{2}:[0-9]{2}"
RECORD = {
    "START": re.compile(r"^0000\.00        START     " + STAMP + "$"),
    "ZWISCHEN": re.compile("^" + ELAPSED + "    ZWISCHEN  " + STAMP + "$"),
    "STOPP": re.compile("^" + ELAPSED + "        STOPP     " + STAMP + "$"),
}
FINAL = re.compile("^" + ELAPSED + "$")
BUTTONS = {"Start": "S", "ZwischenZeit": "Z", "Stopp": "S", "clear": "C"}

failures = []
events = []  # (seconds since the start, type, source name, detail1, text)
began = time.monotonic()


def fail(what):
    failures.append(what)
    print("FAIL: " + what, file=sys.stderr)


def pump(seconds=0.0, until=None):
    """Runs the event loop for a while, or until a condition holds (then returns True)."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if until is not None and until():
            return True
        if time.monotonic() >= deadline:
            return until is None
        time.sleep(0.005)


def on_event(event):
    try:
        name = event.source.get_name()
    except GLib.Error:
        name = "?"
    data = event.any_data if isinstance(event.any_data, str) else ""
    events.append((time.monotonic() - began, event.type, name, event.detail1, data))


def find_window(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
            return app.get_child_at_index(0)
    return None


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def states(node):
    state_set = node.get_state_set()
    return {s for s in Atspi.StateType.__enum_values__.values() if state_set.contains(s)}


def main():
    pid = int(sys.argv[1])
    Atspi.init()
    window = None
    deadline = time.monotonic() + 20
    while window is None and time.monotonic() < deadline:
        window = find_window(pid)
        if window is None:
            time.sleep(0.1)
    if window is None:
        print("FAIL: the program never showed its window on the accessibility bus", file=sys.stderr)
        return 1

    # The tree.
    if window.get_role() != Atspi.Role.FRAME:
        fail("the window's role is %s, not frame" % window.get_role_name())
    # The notices of new records are notifications, not controls.
    notices = [c for c in children(window) if c.get_role() == Atspi.Role.NOTIFICATION]
    by_name = {c.get_name(): c for c in children(window) if c.get_role() != Atspi.Role.NOTIFICATION}
    if not notices:
        fail("the window holds no notification for new records")
    # "" is the journal's notice, nameless while the journal keeps every record.
    expected = {"clear", "Start", "ZwischenZeit", "Stopp", "Protokoll", "Anzeige",
                "\u00a9 TV", " StopZeit(s)       ][       TimeStamp", ""}
    if set(by_name) != expected:
        fail("the window holds %s, expected %s" % (sorted(by_name), sorted(expected)))
    for name, key in BUTTONS.items():
        button = by_name[name]
        description = button.get_description()
        if not description.endswith(" %s." % key):  # "... Key S." or "... Taste S."
            fail("%s: description %r does not name the key %s" % (name, description, key))
        action = button.get_action_iface()
        names = [action.get_action_name(i) for i in range(action.get_n_actions())]
        if "Press" not in names:
            fail("%s: no Press action among %s" % (name, names))
        elif action.get_key_binding(names.index("Press")) != key:
            fail("%s: Press is bound to %r" % (name, action.get_key_binding(names.index("Press"))))
    display = by_name["Anzeige"]
    display_states = states(display)
    if Atspi.StateType.EDITABLE in display_states or Atspi.StateType.READ_ONLY not in display_states:
        fail("the display line's states are %s" % sorted(s.value_nick for s in display_states))

    log = by_name["Protokoll"].get_text_iface()
    display_text = display.get_text_iface()

    def log_lines():
        return log.get_text(0, log.get_character_count()).split("\n")[:-1]

    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:text-changed", "object:text-caret-moved", "focus:",
                 "object:state-changed:showing"):
        listener.register(kind)
    pump(0.3)

    # Press on each button, stopped and running: the record it adds on top, or none.
    # Button | state before | record on top of the log afterwards (None: the log is unchanged)
    table = [
        ("ZwischenZeit", "stopped", None),
        ("Stopp", "stopped", None),
        ("Start", "stopped", "START"),
        ("Start", "running", None),
        ("clear", "running", None),
        ("ZwischenZeit", "running", "ZWISCHEN"),
        ("Stopp", "running", "STOPP"),
        ("Start", "stopped", "START"),
        ("Stopp", "running", "STOPP"),
        ("clear", "stopped", ""),
    ]
    running = False
    records = []  # the record lines made, in order
    for name, state, made in table:
        if state != ("running" if running else "stopped"):
            fail("table out of step at %s %s" % (name, state))
        before = log_lines()
        first_event = len(events)
        if name == "Stopp" and running:
            pump(1.0)  # let the display run a while: its changes must not reach the bus
            while_running = [e for e in events[first_event:] if e[2] == "Anzeige"]
            if while_running:
                fail("%d display line events while running: %s" % (len(while_running), while_running[:3]))
        action = by_name[name].get_action_iface()
        names = [action.get_action_name(i) for i in range(action.get_n_actions())]
        action.do_action(names.index("Press"))
        after = log_lines()
        row = "%s while %s" % (name, state)
        if made is None:
            if after != before:
                fail("%s changed the log: %s" % (row, after[:3]))
        elif made == "":
            if after != []:
                fail("%s left the log %s" % (row, after[:3]))
        else:
            extra = ["", after[1]] if made == "STOPP" else [after[0]]
            if after[len(extra):] != before or not RECORD[made].match(extra[-1]):
                fail("%s gave the log %s on top of %s" % (row, after[:3], before[:2]))
            else:
                records.append(extra[-1])
                # The caret and the current line are the new record's.
                caret = log.get_caret_offset()
                # (Qt answers the older GetTextAtOffset, not GetStringAtOffset.)
                line = log.get_text_at_offset(caret, Atspi.TextBoundaryType.LINE_START).content
                if line.rstrip("\n") != extra[-1]:
                    fail("%s: the caret (%d) is on the line %r" % (row, caret, line))
            running = made in ("START", "ZWISCHEN")
        print("%s: %s" % (row, next((line for line in after if line), "(empty log)")))

        if made == "STOPP":
            final = display_text.get_text(0, display_text.get_character_count())
            if not FINAL.match(final) or final != extra[-1].split(" ")[0]:
                fail("display after the stop: %r" % final)
            if not pump(5, lambda: any(e[2] == "Anzeige" and e[4] == final for e in events[first_event:])):
                fail("the display line's final text %r never reached the bus" % final)

    # One insertion per record, of exactly its line, and nothing else inserted into the log.
    pump(5, lambda: len([e for e in events if e[2] == "Protokoll" and e[1].endswith(":insert")]) >= len(records))
    pump(0.3)
    inserted = [e[4] for e in events if e[2] == "Protokoll" and e[1].endswith(":insert")]
    if inserted != records:
        fail("the log announced %s for the records %s" % (inserted, records))
    # And one notification per record, named by it, for screen readers whose focus is elsewhere.
    notified = [e[2] for e in events if e[1] == "object:state-changed:showing" and e[3] == 1
                and e[2] in records]
    if notified != records:
        fail("the notifications %s for the records %s" % (notified, records))

    print("Event trace (seconds, event, source, detail1, text):")
    for seconds, kind, source, detail1, data in events:
        print("  %7.3f  %-32s %-14s %3d  %s" % (seconds, kind, source, detail1, data))
    listener.deregister("object:text-changed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
