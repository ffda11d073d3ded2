#!/usr/bin/env bash
# Brings the translation files up to date with the sources: po/tavimor.pot, the template
# of every text to translate, and each po/*.po merged with it (new texts come in
# untranslated, changed ones as fuzzy, which the program and the build skip). The texts are
#   - the program's: what the sources pass to i18n(), i18np() (singular and plural) or mark
#     with i18nNoop();
#   - the desktop entry's and the AppStream metainfo's (packaging/*.in, which the build
#     translates with msgfmt --desktop and --xml);
#   - the Windows installer's own (packaging/windows/installer-texts.in).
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
# A text with a count is no Qt format for msgfmt: a language's form may leave out %1, the
# count ("one record"), which QString::arg would not allow; check_po.py checks them.
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=i18n:1 --keyword=i18nNoop:1 --keyword=i18np:1,2 \
    --flag=i18np:1:no-qt-format --flag=i18np:2:no-qt-format --qt \
    --sort-by-file --add-location=file \
    --package-name=Tavimor --msgid-bugs-address=" " -o "$pot" "${sources[@]}"
xgettext --join-existing --language=Desktop --add-location=file -o "$pot" \
    packaging/tavimor.desktop.in
# The metainfo's rules of what to translate come with AppStream (Debian's appstream).
its=/usr/share/gettext/its/metainfo.its
[[ -f $its ]] || { echo "update-po.sh: $its is missing (install appstream)" >&2; exit 1; }
xgettext --join-existing --its="$its" --add-location=file -o "$pot" \
    packaging/tavimor.metainfo.xml.in
xgettext --join-existing --language=C++ --qt --keyword= --keyword=LangString:2 \
    --add-location=file -o "$pot" packaging/windows/installer-texts.in

[[ "${1:-}" == --pot ]] && exit 0
for po in po/*.po; do
    [[ -e $po ]] || continue
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file "$po" "$pot"
done
