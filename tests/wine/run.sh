#!/usr/bin/env bash
# run.sh PROGRAM ARGS...: runs a Windows console program (a test) under Wine in the build's
# prefix, at most 10 minutes, and passes its exit status on.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
unset DISPLAY
status=0
wine_run 600 "$@" || status=$?
wine_prefix_stop
exit "$status"
