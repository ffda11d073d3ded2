#!/usr/bin/env bash
# display_line.sh PROGRAM ARGS...: runs a Windows test program that needs a display under Wine
# on a private Xvfb, at most 5 minutes, and passes its exit status on; skipped (77) without
# Xvfb.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/wine.sh"
source "$here/../../scripts/lib/xvfb.sh"
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
work=$(mktemp -d)
trap 'wine_prefix_stop; xvfb_stop; rm -rf "$work"' EXIT
xvfb_start "$work" || exit 1
status=0
wine_run 300 "$@" || status=$?
exit "$status"
