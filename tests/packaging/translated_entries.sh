#!/usr/bin/env bash
# The desktop entry and the metainfo as built carry every language of po/*.po: for each, the
# entry's generic name, comment, keywords and actions' names, and the metainfo's summary,
# description and keywords, as a table of language and file. (Validity with the
# translations in is packaging.desktop_entry's and packaging.metainfo's.)
# Usage: translated_entries.sh DESKTOP_FILE METAINFO_FILE PO_DIR
set -uo pipefail
desktop="$1" metainfo="$2" po_dir="$3"
command -v msgfmt >/dev/null || { echo "SKIP: msgfmt (gettext) is not installed"; exit 77; }
failed=0
shopt -s nullglob
for po in "$po_dir"/*.po; do
    language="$(basename "$po" .po)"
    missing=()
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=" "$desktop" || missing+=("desktop $key")
    done
    actions="$(grep -c "^Name\[$language\]=" "$desktop")"
    ((actions == 4)) || missing+=("desktop: $actions of 4 names (the program's, 3 actions')")
    for element in summary p keyword; do
        grep -q "<$element xml:lang=\"$language\">" "$metainfo" || missing+=("metainfo <$element>")
    done
    if ((${#missing[@]})); then
        printf 'FAIL %-6s %s\n' "$language" "$(IFS=,; echo "${missing[*]}")"
        failed=1
    else
        printf 'ok   %-6s desktop entry and metainfo\n' "$language"
    fi
done
exit "$failed"
