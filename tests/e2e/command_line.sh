#!/usr/bin/env bash
# The command line without any display: --help and --version print and end with 0; a
# mistake gives one line on stderr and status 2; no window is needed for any of them.
# Usage: command_line.sh TAVIMOR
set -o pipefail
app=$(realpath "${1:?path of the stopwatch}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
version=$(sed -n 's/^project(Tavimor VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")

# Arguments | status | stdout pattern | stderr pattern (empty: nothing on stderr)
cases=(
    "--help|0|^Usage: tavimor \\[options\\].*--journal-dir <dir>.*--no-journal|"
    "-h|0|^Usage: tavimor|"
    "--version|0|^Tavimor ${version//./\\.}\$|"
    "-v|0|^Tavimor ${version//./\\.}\$|"
    "--no-journal --help|0|^Usage:|"
    "-reverse -platform offscreen --version|0|^Tavimor ${version//./\\.}\$|"
    "-session 1a2b --bogus|2|^\$|^tavimor: Unknown option 'bogus'"
    "-platform|2|^\$|^tavimor: Missing value after '-platform'"
    "--bogus|2|^\$|^tavimor: Unknown option 'bogus' \\(see tavimor --help\\)\$"
    "-x|2|^\$|^tavimor: Unknown option 'x'"
    "--journal-dir|2|^\$|^tavimor: Missing value after '--journal-dir'"
    "--journal-dir=|2|^\$|^tavimor: --journal-dir needs a folder"
    "extra|2|^\$|^tavimor: unexpected argument 'extra'"
    "--no-journal --journal-dir /tmp|2|^\$|cannot be given together"
)

failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r args status out_re err_re <<<"$row"
    read -ra words <<<"$args"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$app" "${words[@]}" \
        >"$tmp/out" 2>"$tmp/err" </dev/null
    got=$?
    out=$(<"$tmp/out")
    err=$(cat "$tmp/err")
    problem=""
    ((got == status)) || problem+=" status $got, expected $status;"
    [[ $out =~ $out_re ]] || problem+=" stdout '$out' does not match $out_re;"
    if [[ -z $err_re ]]; then
        [[ -z $err ]] || problem+=" stderr '$err';"
    else
        [[ $(wc -l <"$tmp/err") -eq 1 && $err =~ $err_re ]] ||
            problem+=" stderr '$err' is not one line matching $err_re;"
    fi
    if [[ -n $problem ]]; then
        echo "FAIL: tavimor $args:$problem" >&2
        ((failures++))
    else
        echo "ok: tavimor $args -> $got"
    fi
done
((failures == 0)) || exit 1
echo "PASS: ${#cases[@]} command lines"
