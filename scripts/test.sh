#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TAVIMOR_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" --tests
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
