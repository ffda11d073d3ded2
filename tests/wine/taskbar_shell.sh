#!/usr/bin/env bash
# What of the taskbar button only a real Windows shell shows: the thumbnail toolbar's
# pictures, the overlay icon of a run and the jump list's tasks. Wine's shell announces no
# taskbar button ("TaskbarButtonCreated") and shows none of them, so this machine cannot look;
# docs/windows.md lists the checks to make on Windows. (The toolbar's clicks are tested
# through their messages in e2e_remote.sh.)
echo "SKIP: Wine shows no thumbnail toolbar, overlay icon or jump list; see docs/windows.md for the checks on a real Windows machine"
exit 77
