#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build's suite, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and (under CI, or with TAVIMOR_CHECK_DEB=1)
# the .deb installed, started and removed again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TAVIMOR_BUILD_DIR:-$here/build}"
asan_dir="${TAVIMOR_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="$(nproc)"

"$here/scripts/setup.sh" --tests

echo "== Tests (release build)"
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs"

echo "== Tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S "$here" -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIMOR_SANITIZE=ON -DTAVIMOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan_dir" -j"$jobs"
# The faked-clock tests preload libfaketime ahead of the sanitizer runtime; that is fine.
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:verify_asan_link_order=0" \
LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$asan_dir" --output-on-failure -j"$jobs"

if [[ "${CI:-}" == "true" || "${TAVIMOR_CHECK_DEB:-}" == "1" ]]; then
  echo "== Debian package"
  if [[ -f "$here/scripts/check-deb.sh" ]]; then
    bash "$here/scripts/check-deb.sh" "$build_dir"
  fi
fi
echo "== All tests passed"
