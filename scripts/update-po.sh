#!/usr/bin/env bash
# Brings the translation files up to date with the sources: po/tavimor.pot, the template
# of every text the program passes to i18n() or marks with
# i18nNoop(), and each po/*.po merged
# with it (new texts come in untranslated, changed ones as fuzzy, which the program skips).
#
#   scripts/update-po.sh          update po/tavimor.pot and every po/*.po
#   scripts/update-po.sh --pot F  only write the template to F (for the test that checks it)
#
# A new language: msginit -i po/tavimor.pot -l fr -o po/fr.po, translate, rebuild.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

pot=po/tavimor.pot
[[ "${1:-}" == --pot ]] && pot="$2"

# The sources in a fixed order, so that the template only changes with its texts.
mapfile -t sources < <(find logic qt win32 -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=i18n:1 --keyword=i18nNoop:1 --qt \
    --sort-by-file --add-location=file \
    --package-name=Tavimor --msgid-bugs-address=" " -o "$pot" "${sources[@]}"

[[ "${1:-}" == --pot ]] && exit 0
for po in po/*.po; do
    [[ -e $po ]] || continue
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file "$po" "$pot"
done
