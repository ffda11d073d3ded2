"""Runs Orca, the screen reader, for a test, with what it speaks written to a file, one
utterance a line ("SPEECH OUTPUT: '...'"), as its debug output words it, with the mouse events
it makes ("EVENT SYNTHESIZER: ..."); its settings live in
a folder of the test's own.

Usage: orca_run.py SPEECH_FILE SETTINGS_FOLDER

Only the speech lines of the debug output are kept: the full output slows Orca down enough
that Qt gives up waiting for its answer on key events (100 ms) and mixes up their order.

Orca's own launcher refuses to start beside another Orca of the same user, and its
--replace kills every process named "orca" of the user. This starts Orca's main loop under
the Python interpreter's name, leaving any other Orca alone; stop it with SIGTERM.
"""
import sys

sys.argv[0] = "orca-test"

from orca import debug  # noqa: E402

speech_file = open(sys.argv[1], "w", buffering=1)


def println(level, text="", timestamp=False, stack=False):
    if isinstance(text, str) and ("SPEECH OUTPUT" in text or "EVENT SYNTHESIZER" in text):
        speech_file.write(text.replace("\n", " ") + "\n")


debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.println = println

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.exit(orca.main())
