#!/usr/bin/env bash
# The Windows packages: the zip holds tavimor.exe and the licence; the installer, run with
# /S, installs per machine (/AllUsers) and per user (/CurrentUser) with a Start-menu shortcut
# and an Apps & features entry, and its uninstaller, run with /S, takes every file and the
# entry away again.
# Usage: installer.sh SETUP_EXE ZIP
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
setup=$(realpath "${1:?installer}")
zip=$(realpath "${2:?zip}")
tmp=$(mktemp -d)
cleanup() {
    wine_prefix_stop
    rm -rf "$tmp"
}
trap cleanup EXIT
unset DISPLAY
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

listing=$(cmake -E tar tf "$zip") || fail "the zip cannot be read"
[[ $(sort <<<"$listing" | tr '\n' ' ') == "LICENSE.txt tavimor.exe " ]] ||
    fail "the zip holds: $listing"

# The prefix's files, leaving out Wine's and the installer's scratch folders.
files() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o \
        -print | sort)
}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimor'

# mode | registry root | where the program goes (under drive_c)
cases=(
    "AllUsers|HKLM|./Program Files/Tavimor"
    "CurrentUser|HKCU|./users/$(id -un)/AppData/Local/Programs/Tavimor"
)
for row in "${cases[@]}"; do
    IFS='|' read -r mode root dir <<<"$row"
    files >"$tmp/before"
    wine_run 120 "$setup" /S "/$mode" || fail "$mode: the installer failed"
    files >"$tmp/installed"
    added=$(comm -13 "$tmp/before" "$tmp/installed")
    for file in "$dir/tavimor.exe" "$dir/LICENSE.txt" "$dir/uninstall.exe"; do
        grep -qxF "$file" <<<"$added" || fail "$mode: no $file; added: $added"
    done
    grep -q '/Start Menu/Programs/Tavimor.lnk$' <<<"$added" || fail "$mode: no shortcut; added: $added"
    version=$(wine_run 60 reg query "$root\\$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r')
    grep -q 'DisplayVersion.*1\.00' <<<"$version" || fail "$mode: no Apps & features entry: $version"

    # The uninstaller copies itself to the temporary folder and runs from there: wait until
    # it has removed the folder.
    wine_run 120 "$WINEPREFIX/drive_c/${dir#./}/uninstall.exe" /S "/$mode" ||
        fail "$mode: the uninstaller failed"
    for ((i = 0; i < 300; i++)); do
        [[ -e "$WINEPREFIX/drive_c/${dir#./}" ]] || break
        sleep 0.1
    done
    timeout 60 wineserver -w
    files >"$tmp/after"
    left=$(comm -3 "$tmp/before" "$tmp/after")
    [[ -z $left ]] || fail "$mode: files left or gone after uninstalling: $left"
    wine_run 60 reg query "$root\\$uninstall_key" >/dev/null 2>&1 &&
        fail "$mode: the Apps & features entry is still there"
done
echo "PASS: zip contents; silent install and uninstall per machine and per user leave nothing"
