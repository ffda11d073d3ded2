#!/usr/bin/env bash
# Sets up and builds the program alone (no tests), then opens the stopwatch.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
exec "$here/build-app/qt/tavimor" "$@"
