#!/usr/bin/env bash
# Screenshots of the Linux program (Qt, on a private Xvfb under openbox) in Japanese and in
# Arabic: a journal that cannot be kept (its folder is a file) shows the notice, a start, a
# split and a stop fill the log, and a right click on the log opens its menu. The picture is
# the window's client area and the menu, as PNG files log-menu-ja-linux.png and
# log-menu-ar-linux.png in the folder given (docs/images/ holds them). The Japanese glyphs
# come from fonts-noto-cjk, the Arabic from DejaVu Sans (scripts/setup.sh --tests).
# The Windows program's: tests/wine/screenshots.sh.
# Usage: screenshots.sh TAVIMOR E2E_CLOSE_REQUEST OUTPUT_FOLDER
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh"
out=$(realpath "${3:?output folder}")
[[ $(fc-list :lang=ja family) == *"Noto Sans CJK"* ]] ||
    e2e_fail "no Japanese font of fonts-noto-cjk is installed (scripts/setup.sh --tests)"
[[ $(fc-list :lang=ar family) == *"DejaVu Sans"* ]] ||
    e2e_fail "no Arabic font of fonts-dejavu-core is installed (scripts/setup.sh --tests)"

e2e_begin "$@"
xsetroot -solid '#d8d8d8'  # a plain background where the menu reaches past the window
e2e_window_manager --sm-disable

# The place of an X window on the screen: "X Y WIDTH HEIGHT".
place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

: >"$E2E_TMP/not-a-folder"
for language in ja_JP ar_EG; do
    e2e_launch LANG="$language.UTF-8" -- --journal-dir "$E2E_TMP/not-a-folder"
    for ((i = 0; i < 200; i++)); do
        grep -q "not kept on disk\|tavimor" "$E2E_TMP/app.err" 2>/dev/null && break
        sleep 0.05
    done
    xdotool windowactivate --sync "$W" 2>/dev/null
    xdotool key s sleep 1.2 key z sleep 0.9 key s sleep 0.3
    # The menu low in the log, so that it leaves the records and the notice in view.
    xdotool mousemove --window "$W" 100 205 click 3
    menu=""
    for ((i = 0; i < 100; i++)); do
        menu=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Tavimor$' 2>/dev/null |
            grep -vx "$W" | head -n 1)
        [[ -n $menu ]] && break
        sleep 0.05
    done
    [[ -n $menu ]] || e2e_fail "$language: the log's menu did not open"
    sleep 0.5
    read -r wx wy ww wh < <(place "$W")
    read -r mx my mw mh < <(place "$menu")
    # The window and the menu, with a margin of the background around what sticks out.
    left=$((wx < mx ? wx : mx - 8)) top=$((wy < my ? wy : my - 8))
    right=$((wx + ww > mx + mw ? wx + ww : mx + mw + 8))
    bottom=$((wy + wh > my + mh ? wy + wh : my + mh + 8))
    file=$out/log-menu-${language%_*}-linux.png
    xwd -root -silent >"$E2E_TMP/screen.xwd"
    python3 "$here/../wine/screen_pixels.py" "$E2E_TMP/screen.xwd" png "$file" \
        "$left" "$top" $((right - left)) $((bottom - top)) || e2e_fail "$file: not written"
    echo "$file"
    xdotool key Escape
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
done
