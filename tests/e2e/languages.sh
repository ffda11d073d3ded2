#!/usr/bin/env bash
# The program's texts in the user's language, from the language setting of the environment:
# the first line of --help and a mistake's message, in German, in French, in English and, for
# a language without a translation, in English. (The log's menu and the tooltips in each
# language: tests/window/LanguageTest.cpp.)
# Usage: languages.sh TAVIMOR
set -o pipefail
app=$(realpath "${1:?path of the stopwatch}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

german_help='^Aufruf: tavimor \[Optionen\]$'
german_error='^tavimor: --journal-dir und --no-journal .* nicht zusammen .*\(siehe tavimor --help\)$'
french_help='^Utilisation.*: tavimor \[options\]$'
french_error='^tavimor.*: --journal-dir et --no-journal ne peuvent pas .* ensemble \(voir tavimor --help\)$'
english_help='^Usage: tavimor \[options\]$'
english_error='^tavimor: --journal-dir and --no-journal cannot be given together \(see tavimor --help\)$'

# Language setting (NAME=value words) | first line of --help | the mistake's line
cases=(
    "LANG=de_DE.UTF-8|$german_help|$german_error"
    "LANG=de_AT.UTF-8|$german_help|$german_error"
    "LANGUAGE=de:en LANG=en_US.UTF-8|$german_help|$german_error"
    "LC_MESSAGES=de_DE.UTF-8 LANG=en_US.UTF-8|$german_help|$german_error"
    "LANG=en_US.UTF-8|$english_help|$english_error"
    "LANG=fr_FR.UTF-8|$french_help|$french_error"
    "LANGUAGE=fi:fr LANG=fi_FI.UTF-8|$french_help|$french_error"
    "LANG=fi_FI.UTF-8|$english_help|$english_error"
    "LANGUAGE=de LC_ALL=C|$english_help|$english_error"
    "LANG=|$english_help|$english_error"
)

failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r setting help_re error_re <<<"$row"
    read -ra words <<<"$setting"
    clean=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u DISPLAY -u WAYLAND_DISPLAY)
    "${clean[@]}" "${words[@]}" timeout 10 "$app" --help >"$tmp/help" 2>&1 </dev/null
    "${clean[@]}" "${words[@]}" timeout 10 "$app" --no-journal --journal-dir /tmp \
        >"$tmp/error" 2>&1 </dev/null
    help=$(head -n 1 "$tmp/help")
    error=$(head -n 1 "$tmp/error")
    problem=""
    [[ $help =~ $help_re ]] || problem+=" help '$help' does not match $help_re;"
    [[ $error =~ $error_re ]] || problem+=" error '$error' does not match $error_re;"
    if [[ -n $problem ]]; then
        echo "FAIL: $setting:$problem" >&2
        ((failures++))
    else
        echo "ok: $setting -> $help / $error"
    fi
done
((failures == 0)) || exit 1
echo "PASS: ${#cases[@]} language settings"
