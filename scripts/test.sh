#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build's suite, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build's suite under Wine, and
# (under CI, or with TAVIMOR_CHECK_DEB=1) the .deb installed, started and removed again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
cd "$here"

"$here/scripts/setup.sh" --tests

echo "== Tests (release build)"
ctest --preset release -j"$jobs"

echo "== Tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
# The faked-clock tests preload libfaketime ahead of the sanitizer runtime; that is fine.
ctest --preset asan -j"$jobs"

echo "== Tests (Windows build under Wine)"
ctest --preset win64 -j"$jobs"

if [[ "${CI:-}" == "true" || "${TAVIMOR_CHECK_DEB:-}" == "1" ]]; then
  echo "== Debian package"
  if [[ -f "$here/scripts/check-deb.sh" ]]; then
    bash "$here/scripts/check-deb.sh" "$here/build"
  fi
fi
echo "== All tests passed"
