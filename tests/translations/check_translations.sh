#!/usr/bin/env bash
# The translation files against the sources:
#   - po/tavimor.pot holds exactly the texts the sources pass to i18n() and i18np(), the
#     desktop entry's, the metainfo's and the installer's (scripts/update-po.sh remakes it);
#   - every po/*.po is well formed for gettext (msgfmt --check: the header, the number of
#     plural forms, the qt-format place holders) and passes, as a table of language and
#     check, check_po.py: complete (none untranslated or fuzzy), the same place holders as
#     the English, the menus' keys;
# so that no user meets an English text by accident.
# Usage: check_translations.sh SOURCE_DIR     (exit 77 when gettext's tools are missing)
set -uo pipefail
source_dir="$1"
for tool in xgettext msgcmp msgfmt python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (gettext)"; exit 77; }
done
[[ -f /usr/share/gettext/its/metainfo.its ]] ||
    { echo "SKIP: AppStream's rules for the metainfo are not installed (appstream)"; exit 77; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0

bash "$source_dir/scripts/update-po.sh" --pot "$scratch/sources.pot" || exit 1

# The same texts both ways; untranslated is what a template is.
if ! msgcmp --use-untranslated "$source_dir/po/tavimor.pot" "$scratch/sources.pot" ||
   ! msgcmp --use-untranslated "$scratch/sources.pot" "$source_dir/po/tavimor.pot"; then
    echo "FAIL: po/tavimor.pot is not the sources' texts: run scripts/update-po.sh"
    failed=1
fi
shopt -s nullglob
pos=("$source_dir"/po/*.po)
for po in "${pos[@]}"; do
    if ! msgfmt --check -o /dev/null "$po"; then
        echo "FAIL: $po (msgfmt --check)"
        failed=1
    fi
done
python3 "$(dirname "${BASH_SOURCE[0]}")/check_po.py" "$scratch/sources.pot" "${pos[@]}" || failed=1
((failed)) || echo "PASS: every language translates every text; the template is current"
exit "$failed"
