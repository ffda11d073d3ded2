#!/usr/bin/env bash
# Screenshots of tavimor.exe under Wine at 96, 144 and 192 dpi (Wine's LogPixels), after a
# start, a split and a stop: the client area as PNG files in the folder given. Uses the Wine
# prefix WINE_PREFIX_DIR and puts its DPI back to 96 at the end.
# Usage: screenshots.sh TAVIMOR_EXE WINDOW_QUERY_EXE ACCESSIBILITY_PROBE_EXE OUTPUT_FOLDER
set -o pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e-lib.sh"
PROBE=$(realpath "$3")
out=$(realpath "$4")
E2E_SCREEN=1280x800x24 wine_e2e_begin "$1" "$2"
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
