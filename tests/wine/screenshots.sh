#!/usr/bin/env bash
# Screenshots of tavimor.exe under Wine, as PNG files in the folder given:
#   dpi        (the default) at 96, 144 and 192 dpi (Wine's LogPixels), after a start, a split
#              and a stop: the client area, windows-<dpi>-dpi.png;
#   languages  in Japanese and in Arabic, with the journal's notice (its folder is a file), a
#              start, a split and a stop in the log and the log's menu open (a right click):
#              the client area and the menu, log-menu-ja-wine.png and log-menu-ar-wine.png.
# Uses the Wine prefix WINE_PREFIX_DIR and leaves it as it was: the DPI back to 96, the
# font links back to Wine's own.
# Linux's counterpart: tests/e2e/screenshots.sh.
# Usage: screenshots.sh TAVIMOR_EXE WINDOW_QUERY_EXE ACCESSIBILITY_PROBE_EXE OUTPUT_FOLDER
#        [dpi|languages]
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e-lib.sh"
PROBE=$(realpath "$3")
out=$(realpath "$4")
part=${5:-dpi}
[[ $part == dpi || $part == languages ]] || e2e_fail "unknown part '$part' (dpi or languages)"
E2E_SCREEN=1280x800x24 wine_e2e_begin "$1" "$2"

# The place of an X window on the screen: "X Y WIDTH HEIGHT".
place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

if [[ $part == languages ]]; then
    # Windows draws Japanese and Arabic with fonts of its own (MS UI Gothic; the Arabic of
    # Tahoma and Microsoft Sans Serif) that Wine has not. For each language the faces the
    # menu and the notice are drawn in (Wine's Tahoma, and Liberation Sans in place of
    # Microsoft Sans Serif) are linked first to the font its readers have, for the glyphs
    # they lack: fonts-noto-cjk's for Japanese, DejaVu Sans for Arabic. Wine's own links are
    # put back at the end. Wine's limits show in the Arabic picture: linked glyphs are not
    # joined, and it takes the items' MFT_RIGHTORDER for MF_SYSMENU (the same bit), so the
    # menu is drawn as an empty box.
    for family in 'Noto Sans CJK JP' 'DejaVu Sans'; do
        [[ $(fc-list : family) == *"$family"* ]] ||
            e2e_fail "the font $family is not installed (scripts/setup.sh --tests)"
    done
    links='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
    saved="Z:${E2E_TMP//\//\\}\\links.reg"
    wine_run 60 reg export "$links" "$saved" /y >/dev/null || e2e_fail "cannot keep $links"
    linked=(Tahoma 'Liberation Sans')
    declare -A wine_links
    for face in "${linked[@]}"; do
        wine_links[$face]=$(wine_run 60 reg query "$links" /v "$face" 2>/dev/null |
            tr -d '\r' | sed -n 's/^ *.* *REG_MULTI_SZ *//p')
    done
    unlink_fonts() {
        local face
        for face in "${linked[@]}"; do
            [[ -n ${wine_links[$face]} ]] ||
                wine_run 60 reg delete "$links" /v "$face" /f >/dev/null 2>&1
        done
        wine_run 60 reg import "$saved" >/dev/null 2>&1
    }
    trap 'unlink_fonts; wine_e2e_cleanup' EXIT
    # link_fonts FILE,FAMILY: that font first for every face linked.
    link_fonts() {
        local face
        for face in "${linked[@]}"; do
            wine_run 60 reg add "$links" /v "$face" /t REG_MULTI_SZ /f \
                /d "$1\\0${wine_links[$face]}" >/dev/null || e2e_fail "cannot link $face to $1"
        done
    }
    xsetroot -solid '#d8d8d8'  # a plain background where the menu reaches past the window
    : >"$E2E_TMP/not-a-folder"
    for row in 'ja_JP|NotoSansCJK-Regular.ttc,Noto Sans CJK JP' 'ar_EG|DejaVuSans.ttf,DejaVu Sans'; do
        language=${row%%|*}
        link_fonts "${row#*|}"
        wine_prefix_stop  # the language and the links are taken as the server starts
        wine_e2e_launch LANG="$language.UTF-8" -- --journal-dir "Z:${E2E_TMP//\//\\}\\not-a-folder"
        for ((i = 0; i < 100; i++)); do
            wine_query notice Tavimor >/dev/null && break
            sleep 0.1
        done
        xdotool windowactivate --sync "$W" 2>/dev/null
        xdotool key s sleep 1.2 key z sleep 0.9 key s sleep 0.3
        # The menu low in the log, so that it leaves the records and the notice in view.
        xdotool mousemove --window "$W" 100 205 click 3
        menu=""
        for ((i = 0; i < 100; i++)); do
            menu=$(xdotool search --onlyvisible --class '^tavimor.exe$' 2>/dev/null |
                grep -vx "$W" | head -n 1)
            [[ -n $menu ]] && break
            sleep 0.1
        done
        [[ -n $menu ]] || e2e_fail "$language: the log's menu did not open"
        sleep 1
        read -r x y < <(wine_run 60 "$PROBE" origin Tavimor | tr -d '\r')
        read -r mx my mw mh < <(place "$menu")
        # The client area and the menu, with a margin of the background around the menu.
        left=$((x < mx - 8 ? x : mx - 8)) top=$((y < my - 8 ? y : my - 8))
        right=$((x + 414 > mx + mw + 8 ? x + 414 : mx + mw + 8))
        bottom=$((y + 230 > my + mh + 8 ? y + 230 : my + mh + 8))
        file=$out/log-menu-${language%_*}-wine.png
        xwd -root -silent >"$E2E_TMP/screen.xwd"
        python3 "$here/screen_pixels.py" "$E2E_TMP/screen.xwd" png "$file" \
            "$left" "$top" $((right - left)) $((bottom - top)) || e2e_fail "$file: not written"
        echo "$file"
        xdotool key Escape
        kill "$APP_PID" 2>/dev/null
        wine_prefix_stop
    done
    exit 0
fi
set_dpi() {
    wine_run 60 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wine_run 60 reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wine_prefix_stop
}
trap 'set_dpi 96; wine_e2e_cleanup' EXIT
for dpi in 96 144 192; do
    set_dpi "$dpi"
    wine_e2e_launch LC_ALL=en_GB.UTF-8 -- --no-journal
    xdotool windowactivate --sync "$W" 2>/dev/null
    xdotool mousemove 1270 790  # off the window: no tooltip in the picture
    sleep 1
    xdotool key s; sleep 1.3; xdotool key z; sleep 1.1; xdotool key s; sleep 0.8
    read -r x y < <(wine_run 60 "$PROBE" origin Tavimor | tr -d '\r')
    xwd -root -silent >"$E2E_TMP/screen.xwd"
    python3 "$here/screen_pixels.py" "$E2E_TMP/screen.xwd" png "$out/windows-$dpi-dpi.png" \
        "$x" "$y" $((414 * dpi / 96)) $((230 * dpi / 96))
    echo "$out/windows-$dpi-dpi.png"
    kill "$APP_PID" 2>/dev/null
    wine_prefix_stop
done
