#!/usr/bin/env bash
# The translation files against the sources:
#   - po/tavimor.pot holds exactly the texts the sources pass to i18n() (scripts/update-po.sh
#     remakes it);
#   - po/de.po translates every one of them, none fuzzy, so no German user meets an
#     English text by accident;
#   - every po/*.po is well formed and keeps each text's %1 ... %9.
# Usage: check_translations.sh SOURCE_DIR     (exit 77 when gettext's tools are missing)
set -uo pipefail
source_dir="$1"
for tool in xgettext msgcmp msgfmt; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (gettext)"; exit 77; }
done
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
if ! msgcmp "$source_dir/po/de.po" "$scratch/sources.pot"; then
    echo "FAIL: po/de.po leaves the texts above untranslated (or fuzzy)"
    failed=1
fi
for po in "$source_dir"/po/*.po; do
    if ! msgfmt --check -o /dev/null "$po"; then
        echo "FAIL: $po"
        failed=1
    fi
done
((failed)) || echo "PASS: every text has its German translation; the template is current"
exit "$failed"
