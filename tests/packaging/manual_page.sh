#!/usr/bin/env bash
# The manual page, English and German: each renders with man -l without a warning, and its
# OPTIONS section lists exactly the options --help lists in that language, each with --help's
# description as its first words, so that the page and the help cannot drift apart.
# Usage: manual_page.sh TAVIMOR PAGE_EN PAGE_DE
set -o pipefail
app=$(realpath "${1:?path of the stopwatch}")
command -v man >/dev/null || { echo "man is not installed"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Option names of a text's option lines (-h, --help, --journal-dir ...), one a line, sorted.
names() { grep -oE '(^| )--?[a-z][a-z-]*' | tr -d ' ' | sort -u; }
squeeze() { tr -s ' \t\n' ' '; }

failures=0
check() {  # language page help-language section-title
    local language=$1 page=$2 help_language=$3 title=$4 before=$failures
    if ! LC_ALL=C.UTF-8 MANWIDTH=1000 man --warnings -l "$page" >"$tmp/page.raw" 2>"$tmp/warn"; then
        echo "FAIL($language): man -l could not render $page" >&2; ((failures++)); return
    fi
    if [[ -s $tmp/warn ]]; then
        echo "FAIL($language): man -l warns: $(cat "$tmp/warn")" >&2; ((failures++))
    fi
    col -b <"$tmp/page.raw" >"$tmp/page"
    # The options section: from its title to the next title at the left margin.
    awk -v title="$title" '/^[^ \t]/ { on = ($0 == title); next } on' "$tmp/page" >"$tmp/options"
    [[ -s $tmp/options ]] || { echo "FAIL($language): no section $title" >&2; ((failures++)); return; }
    env -u DISPLAY LANGUAGE="$help_language" LC_ALL=C.UTF-8 "$app" --help >"$tmp/help" ||
        { echo "FAIL($language): --help failed" >&2; ((failures++)); return; }
    # The help's options: names, two blanks or more, the description, which may go on in
    # lines of blanks below; one option a line in help.names.raw and help.descriptions.
    awk -v names="$tmp/help.names.raw" '
        function flush() { if (d != "") print d; d = "" }
        /^  -/ { flush(); line = substr($0, 3); match(line, /  +/)
                 print substr(line, 1, RSTART - 1) > names; d = substr(line, RSTART + RLENGTH); next }
        /^   +[^ ]/ && d != "" { line = $0; sub(/^ +/, "", line); d = d " " line; next }
        { flush() }
        END { flush() }' "$tmp/help" >"$tmp/help.descriptions"
    # The tags of the page's list: a line of the section's first indent that starts with "-".
    grep -E '^ {7}-' "$tmp/options" | sed -E 's/^ +//; s/ [^-].*$//' | names >"$tmp/page.names"
    names <"$tmp/help.names.raw" >"$tmp/help.names"
    if ! diff -u "$tmp/help.names" "$tmp/page.names" >"$tmp/diff"; then
        echo "FAIL($language): the options of --help (-) and of the page (+) differ:" >&2
        cat "$tmp/diff" >&2; ((failures++))
    fi
    local section description missing=0
    section=$(squeeze <"$tmp/options")
    while IFS= read -r description; do
        description=$(squeeze <<<"$description")
        description=${description% }
        [[ $section == *"$description"* ]] && continue
        echo "FAIL($language): the page lacks --help's words: $description" >&2
        missing=1
    done <"$tmp/help.descriptions"
    ((failures += missing))
    ((failures == before)) && echo "ok($language): $(wc -l <"$tmp/page.names") options, as --help has them"
    return 0
}

check en "$(realpath "$2")" en OPTIONS
check de "$(realpath "$3")" de OPTIONEN
((failures == 0)) || exit 1
echo "PASS: the manual page renders in English and German and matches --help"
