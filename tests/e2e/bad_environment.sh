#!/usr/bin/env bash
# The program in a poor environment. Where a window can still be had (an unknown locale, no
# runtime folder, no fonts) it starts and works, with the point as decimal separator and a
# 24-hour time, saying at most one line on stderr. Where it cannot (no display, one that does
# not exist, a platform plugin that is not installed or cannot reach its display) it says
# which in one line on stderr and ends with status 1: no signal, no abort, no core dump.
# (The Wayland cases expect the Wayland platform plugin, qt6-wayland, to be installed.)
# Usage: bad_environment.sh TAVIMOR E2E_CLOSE_REQUEST
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=C

e2e_begin "$@"

printf '%s\n' '<?xml version="1.0"?>' '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">' \
    '<fontconfig></fontconfig>' >"$E2E_TMP/no-fonts.conf"

# A display number that no server holds.
absent=987
while [[ -e /tmp/.X11-unix/X$absent || -e /tmp/.X$absent-lock ]]; do ((absent++)); done

# Case | expected outcome | environment changes (words for env) | for "fails": stderr pattern
cases=(
    "unknown locale|works|LC_ALL=xx_YY.UTF-8"
    "unknown locale in LANG only|works|LC_ALL= LANG=xx_YY.UTF-8"
    "no XDG_RUNTIME_DIR|works|-u XDG_RUNTIME_DIR TMPDIR=$E2E_TMP"
    "font config without fonts|works|FONTCONFIG_FILE=$E2E_TMP/no-fonts.conf"
    "font config missing|works|FONTCONFIG_FILE=$E2E_TMP/absent.conf"
    "no display|fails|-u DISPLAY|no display to open the window on \\(DISPLAY is not set\\)"
    "display :$absent that does not exist|fails|DISPLAY=:$absent|could not connect to display :$absent"
    "platform plugin not installed|fails|QT_QPA_PLATFORM=nonexistent|the Qt platform plugin \"nonexistent\" is not installed \\(installed: .*xcb"
    "X plugin without DISPLAY|fails|-u DISPLAY QT_QPA_PLATFORM=xcb|no X display to open the window on \\(DISPLAY is not set\\)\$"
    "Wayland socket named, X plugin by default|fails|-u DISPLAY WAYLAND_DISPLAY=tavimor-absent|DISPLAY is not set\\); for Wayland, set QT_QPA_PLATFORM=wayland"
    "Wayland plugin without a compositor|fails|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tavimor-absent|could not connect to the Wayland compositor tavimor-absent\$"
)

# A start, a split and a stop; the records must be in the "C" forms.
check_works() {
    local name=$1
    e2e_launch "${@:2}"
    e2e_press $LOWER_X $LOWER_Y        # Start
    e2e_press $TOP_X $TOP_Y            # ZwischenZeit
    e2e_press $LOWER_X $LOWER_Y        # Stopp
    e2e_read_boxes
    mapfile -t lines <"$LOG_FILE"
    e2e_expect_equal "$name: lines" "${#lines[@]}" 4
    e2e_expect_match "$name: STOPP" "${lines[1]}" "$STOP_RE"
    e2e_expect_match "$name: ZWISCHEN" "${lines[2]}" "$SPLIT_RE"
    e2e_expect_match "$name: START" "${lines[3]}" "$START_RE"
    e2e_expect_equal "$name: display" "$DISPLAY_TEXT" "${lines[1]%% *}"
    e2e_close
    e2e_expect_equal "$name: exit status" "$APP_STATUS" 0
    local said
    said=$(wc -l <"$E2E_TMP/app.err")
    ((said <= 1)) || e2e_fail "$name: $said lines on stderr"
    echo "$name: works; stderr: $(head -n 1 "$E2E_TMP/app.err")"
}

# The program must end on its own with status 1, one line on stderr matching the pattern
# and no core file, though core dumps are allowed.
check_fails() {
    local name=$1 pattern=$2
    local dir=$E2E_TMP/fails
    rm -rf "$dir"
    mkdir "$dir"
    (cd "$dir" && ulimit -c unlimited && exec timeout 20 env "${@:3}" "$E2E_APP") \
        >"$dir/out" 2>"$dir/err"
    local status=$?
    ((status != 124)) || e2e_fail "$name: the program did not end within 20 s"
    ((status == 1)) || e2e_fail "$name: exit status $status"
    grep -qE "^tavimor: .*$pattern" "$dir/err" || e2e_fail "$name: stderr lacks '$pattern': $(cat "$dir/err")"
    (($(wc -l <"$dir/err") == 1)) || e2e_fail "$name: more than one line on stderr: $(cat "$dir/err")"
    local core
    core=$(find "$dir" -name 'core*')
    [[ -z $core ]] || e2e_fail "$name: core dump $core"
    echo "$name: exit status $status; stderr: $(head -n 1 "$dir/err")"
}

for row in "${cases[@]}"; do
    IFS='|' read -r name outcome changes pattern <<<"$row"
    read -ra words <<<"$changes"
    if [[ $outcome == works ]]; then
        check_works "$name" "${words[@]}"
    else
        check_fails "$name" "$pattern" "${words[@]}"
    fi
done
echo "PASS: ${#cases[@]} environments"
