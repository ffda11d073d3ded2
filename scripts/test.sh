#!/usr/bin/env bash
# The test command: sets up what the tests need (scripts/setup.sh --tests), then builds and
# runs every stage: the format of the C++ sources (scripts/check-format.sh), the release
# build's suite, the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, the
# Windows build's suite under Wine, and (under CI, or with TAVIMOR_CHECK_DEB=1) the .deb
# installed, started and removed again.
#
# Every stage runs, also after an earlier one failed; a build that fails goes on with what it
# can build (ninja -k 0) so that its tests still run. It ends with one summary of the stages
# and the failed tests, then every test skipped with its reason (a check this machine cannot
# make), and exits with 1 if anything failed.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
cd "$here"

summary=()
skipped=()
failures=0

# stage NAME COMMAND...: runs one stage and notes how it went.
stage() {
  local name=$1 started=$SECONDS status=0
  shift
  echo
  echo "== $name"
  stage_note=""
  "$@" </dev/null || status=$?
  local line
  line="$(printf '%-7s %-34s %5d s' "$( ((status == 0)) && echo ok || echo FAILED)" "$name" \
    $((SECONDS - started)))"
  [[ -n $stage_note ]] && line+="  $stage_note"
  summary+=("$line")
  ((status == 0)) || failures=$((failures + 1))
  return 0
}

build() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j"$jobs" -- -k 0
}

# tests PRESET FOLDER: runs the preset's tests; names the failed ones and any test that
# carries no label, and adds the skipped ones with their reasons to the list "skipped".
tests() {
  local preset=$1 folder=$2 status=0
  local failed_log=$folder/Testing/Temporary/LastTestsFailed.log
  local junit=$folder/Testing/Temporary/tavimor-junit.xml
  rm -f "$failed_log" "$junit"
  ctest --preset "$preset" -j"$jobs" --output-junit "$junit" || status=$?
  if ((status != 0)) && [[ -s $failed_log ]]; then
    stage_note="failed: $(cut -d: -f2- "$failed_log" | paste -sd ' ')"
  fi
  local line count=0
  if [[ -s $junit ]]; then
    while IFS= read -r line; do
      skipped+=("$preset: $line")
      count=$((count + 1))
    done < <(python3 "$here/scripts/lib/skipped_tests.py" "$junit" "$failed_log")
  fi
  ((count)) && stage_note+="${stage_note:+; }$count skipped"
  local unlabelled
  unlabelled="$(ctest --test-dir "$folder" -N -LE . 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: //p' |
    paste -sd ' ')"
  if [[ -n $unlabelled ]]; then
    stage_note+="${stage_note:+; }no label: $unlabelled"
    status=1
  fi
  return "$status"
}

stage "set-up" "$here/scripts/setup.sh" --tests --no-build

stage "format" "$here/scripts/check-format.sh"

stage "release: build" build release
stage "release: tests" tests release "$here/build"

stage "asan: build" build asan
# The faked-clock tests preload libfaketime ahead of the sanitizer runtime; that is fine.
stage "asan: tests" tests asan "$here/build-asan"

# A short run of every fuzz target (scripts/fuzz.sh), 5 s each.
stage "fuzz: smoke" env FUZZ_JOBS="$jobs" "$here/scripts/fuzz.sh" 5

stage "win64: build" build win64
stage "win64: tests under Wine" tests win64 "$here/build-win64"

if [[ "${CI:-}" == "true" || "${TAVIMOR_CHECK_DEB:-}" == "1" ]]; then
  stage "Debian package" bash "$here/scripts/check-deb.sh" "$here/build"
fi

echo
echo "== Summary"
printf '%s\n' "${summary[@]}"
if ((${#skipped[@]})); then
  echo "== ${#skipped[@]} tests skipped, checks this machine cannot make:"
  printf '  %s\n' "${skipped[@]}"
fi
if ((failures)); then
  echo "== $failures of ${#summary[@]} stages failed"
  exit 1
fi
echo "== All ${#summary[@]} stages passed"
