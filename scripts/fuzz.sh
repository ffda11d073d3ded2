#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the logic) and runs each one for SECONDS (default 60), from
# its seed corpus tests/fuzz/corpus/<target>/ and what earlier runs found
# (build-fuzz/corpus/<target>/). Prints the executions of each target and ends with status 1
# if any found a crash, a sanitizer report or a broken property; the input that did it is
# kept as build-fuzz/crashes/<target>/crash-*, to be run again as `TARGET FILE`.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here" || exit 1

seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
build=$here/build-fuzz
targets=(settings_fuzz command_line_fuzz time_pattern_fuzz po_file_fuzz log_csv_fuzz
         language_choice_fuzz file_name_fuzz journal_reader_fuzz)
(($#)) && targets=("$@")

cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j"${FUZZ_JOBS:-2}" --target "${targets[@]}" || exit 1

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failures=0
summary=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target crashes=$build/crashes/$target log=$build/logs/$target.log
    mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
    echo "== $target: $seconds s"
    status=0
    touch "$build/logs/$target.started"
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -max_len=16384 -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$crashes/" \
        "$corpus" "$here/tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    coverage=$(grep -ao 'cov: [0-9]*' "$log" | tail -n 1)
    if ((status == 0)); then
        line=$(printf 'ok      %-22s %10s runs  %s' "$target" "${runs:-?}" "$coverage")
    else
        failures=$((failures + 1))
        line=$(printf 'FAILED  %-22s %10s runs  %s' "$target" "${runs:-?}" "$coverage")
        grep -aE '^(==[0-9]+==ERROR|SUMMARY|fuzz check failed|.*runtime error)' "$log" | head -n 5
        find "$crashes" -type f -newer "$build/logs/$target.started" | sed "s|^|  input: |"
        echo "  log: $log"
    fi
    echo "$line"
    summary+=("$line")
done
echo
echo "== Fuzzing, $seconds s a target"
printf '%s\n' "${summary[@]}"
((failures == 0))
