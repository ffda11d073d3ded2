#!/usr/bin/env bash
# tavimor.exe under Wine in the user's language: the first line of --help, a mistake's
# message, the title of the log's save dialog (Ctrl+S, the menu's "Save log as..."; Wine
# does not read another program's menu items) and the installer's caption, in German, in
# English and, for a language without a translation, in English; the program's texts also in
# French, Japanese and Arabic (as po/fr.po, ja.po and ar.po have them), the installer's
# caption in those where the build gave the installer them. Wine takes the user's UI language
# from the Unix locale of the messages (LC_ALL, else LC_MESSAGES, else LANG) when its server
# starts, so each setting gets a fresh server; the program asks Windows for the user's
# preferred UI languages. That locale must be generated (scripts/setup.sh --tests): where
# setlocale() cannot load it, Wine falls back to LC_ALL as written, else to English.
#
# The part "program" (the default) checks the program's texts; the part "installer" the
# installer's caption, and is skipped where no installer was built (no NSIS).
# Usage: e2e_languages.sh TAVIMOR_EXE WINDOW_QUERY_EXE program|installer [SETUP_EXE
#        [LANGUAGES_NSH]]
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

german="^Aufruf: tavimor.exe \\[Optionen\\]\$|^tavimor.exe: --journal-dir und --no-journal .* nicht zusammen .*\\(siehe tavimor.exe --help\\)\$|^Protokoll speichern unter\$|^Installation von Tavimor ?\$"
english="^Usage: tavimor.exe \\[options\\]\$|^tavimor.exe: --journal-dir and --no-journal cannot be given together \\(see tavimor.exe --help\\)\$|^Save log as\$|^Tavimor Setup ?\$"

# Language setting (NAME=value words) | first line of --help | the mistake | the save
# dialog's title | the installer's caption
cases=(
    "LANG=de_DE.UTF-8|$german"
    "LC_ALL=de_AT.UTF-8|$german"
    "LANG=en_US.UTF-8|$english"
    "LANG=fa_IR.UTF-8|$english"
)

# The program alone in French, Japanese and Arabic: every translation is built into the one
# .exe. French puts a no-break space before its colons; Arabic marks the options left to
# right (U+200E) inside its right-to-left sentence.
nbsp=$'\xc2\xa0'
lrm=$'\xe2\x80\x8e'
if [[ ${3:-program} == program ]]; then
    cases+=(
        "LANG=fr_FR.UTF-8|^Utilisation${nbsp}: tavimor.exe \\[options\\]\$|^tavimor.exe${nbsp}: --journal-dir et --no-journal ne peuvent pas être utilisées ensemble \\(voir tavimor.exe --help\\)\$|^Enregistrer le relevé sous\$"
        "LANG=ja_JP.UTF-8|^使い方: tavimor.exe \\[オプション\\]\$|^tavimor.exe: --journal-dir と --no-journal は同時に指定できません \\(tavimor.exe --help を参照してください\\)\$|^ログに名前を付けて保存\$"
        "LANG=ar_EG.UTF-8|^الاستخدام: tavimor.exe \\[خيارات\\]\$|^tavimor.exe: لا يمكن استخدام ${lrm}--journal-dir و${lrm}--no-journal معًا \\(انظر tavimor.exe --help\\)\$|^حفظ السجل باسم\$"
    )
fi

# The installer alone, in French, Japanese and Arabic where the build gave it them (po/fr.po,
# ja.po, ar.po; the languages' include LANGUAGES_NSH lists them): the caption of NSIS's
# language file for the language.
if [[ ${3:-program} == installer && -n ${5:-} ]]; then
    for row in "French|LANG=fr_FR.UTF-8|||^Installation de Tavimor ?\$" \
        "Japanese|LANG=ja_JP.UTF-8|||^Tavimor セットアップ ?\$" \
        "Arabic|LANG=ar_EG.UTF-8|||^تنصيب Tavimor ?\$"; do
        grep -q "MUI_LANGUAGE \"${row%%|*}\"" "$5" && cases+=("${row#*|}")
    done
fi

# Each setting's locales exist, unless LC_ALL names it: Wine would otherwise speak English.
for row in "${cases[@]}"; do
    setting=${row%%|*}
    [[ $setting == *LC_ALL=* ]] && continue
    for word in $setting; do
        locale=${word#*=}
        [[ -z $locale ]] || locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf8}" ||
            e2e_fail "$locale is not generated on this machine (scripts/setup.sh --tests makes it)"
    done
done

# The save dialog's title in any of the languages, to find it whichever it is.
titles=$(for row in "${cases[@]}"; do
    IFS='|' read -r _ _ _ dialog_re _ <<<"$row"
    [[ -n $dialog_re ]] && printf '%s\n' "$dialog_re"
done | sed 's/^\^//; s/\$$//' | sort -u | paste -sd '|')

readonly PART=${3:-program}
setup=${4:+$(realpath "$4")}
[[ $PART == installer && -z $setup ]] &&
    e2e_skip "no installer was built (makensis, of NSIS, is not installed): its caption is not checked"
wine_e2e_begin "$1" "$2"
# program_texts SETTING: the program's help, its mistake and its save dialog.
program_texts() {
    "${clean[@]}" timeout -k 5 60 "$WINE" "$E2E_APP" --help >"$E2E_TMP/help" 2>/dev/null
    "${clean[@]}" timeout -k 5 60 "$WINE" "$E2E_APP" --no-journal --journal-dir x \
        >/dev/null 2>"$E2E_TMP/error"
    e2e_expect_match "$1: help" "$(tr -d '\r' <"$E2E_TMP/help" | head -n 1)" "$help_re"
    e2e_expect_match "$1: error" \
        "$(tr -d '\r' <"$E2E_TMP/error" | grep -v '^[0-9a-f]*:fixme:' | head -n 1)" "$error_re"

    wine_e2e_launch -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${words[@]}" -- --no-journal
    xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key ctrl+s
    local title="" i
    for ((i = 0; i < 100; i++)); do
        title=$(xdotool search --onlyvisible --name "^($titles)\$" \
            getwindowname 2>/dev/null | head -n 1)
        [[ -n $title ]] && break
        sleep 0.1
    done
    e2e_expect_match "$1: save dialog" "$title" "$dialog_re"
    for ((i = 0; i < 100; i++)); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || break
        xdotool key Escape
        sleep 0.2
    done
    wine_close
    e2e_expect_equal "$1: exit status" "$APP_STATUS" 0
}

# installer_caption SETTING: the installer's first page, left unanswered.
installer_caption() {
    "${clean[@]}" timeout -k 5 120 "$WINE" "$setup" >/dev/null 2>&1 &
    local setup_pid=$! caption="" i
    for ((i = 0; i < 600; i++)); do
        caption=$(xdotool search --onlyvisible --name 'Tavimor' \
            getwindowname 2>/dev/null | head -n 1)
        [[ -n $caption ]] && break
        sleep 0.1
    done
    kill "$setup_pid" 2>/dev/null
    wine_prefix_stop
    wait "$setup_pid" 2>/dev/null
    e2e_expect_match "$1: installer" "$caption" "$caption_re"
}

for row in "${cases[@]}"; do
    IFS='|' read -r setting help_re error_re dialog_re caption_re <<<"$row"
    read -ra words <<<"$setting"
    clean=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${words[@]}")
    wine_prefix_stop
    if [[ $PART == installer ]]; then
        installer_caption "$setting"
    else
        program_texts "$setting"
    fi
done
echo "PASS: the $PART's texts in ${#cases[@]} language settings"
