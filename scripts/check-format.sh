#!/usr/bin/env bash
# Checks that the C++ sources (logic/, qt/, win32/, tests/, bench/) are formatted as
# .clang-format says (clang-format --dry-run --Werror), and that no line of them runs past
# its 100 columns, which clang-format leaves as it is where it cannot break a line (a long
# word in a comment or a string). With --fix it formats them in place first (clang-format -i).
# The files are those git knows, so build folders are never read.
# Usage: check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -d '' files < <(git ls-files -z -- \
  {logic,qt,win32,tests,bench}/'*.cpp' {logic,qt,win32,tests,bench}/'*.h')
((${#files[@]})) || { echo "no C++ sources found (not in a git work tree?)" >&2; exit 1; }

if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
elif [[ -n ${1:-} ]]; then
  echo "usage: $0 [--fix]" >&2
  exit 2
fi

status=0
clang-format --dry-run --Werror "${files[@]}" || status=1
# Lines longer than 100 characters (not bytes: a "…" is one).
if LC_ALL=C.UTF-8 grep -n '^.\{101,\}' "${files[@]}"; then
  echo "the lines above run past 100 columns: wrap them by hand" >&2
  status=1
fi
((status == 0)) && echo "formatted: ${#files[@]} files"
exit "$status"
