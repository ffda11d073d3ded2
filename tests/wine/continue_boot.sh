#!/usr/bin/env bash
# A run continued on Windows after the machine restarted: the boot's identity (the boot's time,
# the wall clock less the time since boot) changes, and the run counts from the wall clock,
# which the notice says. Under Wine the boot's time is the Linux host's, which no test here can
# change for the Windows program alone; the same rule is tried on Linux (tests/e2e/continue.sh,
# E2E_PART=boot) and in the logic's tests. docs/windows.md lists the check on a real machine.
echo "SKIP: under Wine the boot's time is the host's, which cannot be changed for tavimor.exe alone; see docs/windows.md for the check on a real Windows machine"
exit 77
