#!/usr/bin/env bash
# The user's own files that a test could write by mistake, listed before the tests and
# compared after them: the stopwatch's settings and journal folder, Qt's own settings (the
# file dialog's), dconf's database (where Orca turns the desktop's accessibility on), Orca's
# settings and the keyrings. Each file is listed with its size, modification time and SHA-256; a place that does not exist is
# listed as absent, and must still be absent after. The tests give every program they start
# a HOME and XDG folders of their own (tests/e2e/lib.sh), so nothing here may change.
#
# Usage: home_check.sh save LISTING     (a fixture's set-up, before the tests)
#        home_check.sh compare LISTING  (its clean-up, after them)
set -o pipefail
mode=${1:?save or compare} listing=${2:?the listing file}

config=${XDG_CONFIG_HOME:-$HOME/.config}
data=${XDG_DATA_HOME:-$HOME/.local/share}
state=${XDG_STATE_HOME:-$HOME/.local/state}
places=("$config/tavimor" "$config/QtProject.conf" "$config/dconf" "$state/tavimor" "$data/orca"
        "$data/keyrings")

list() {
    local place
    for place in "${places[@]}"; do
        if [[ ! -e $place ]]; then
            echo "$place absent"
        elif [[ -d $place ]]; then
            echo "$place"
            (cd "$place" && find . -printf '%p %y %s %T@\n' | sort) || return 1
            (cd "$place" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum) || return 1
        else
            find "$place" -printf '%p %y %s %T@\n' && sha256sum "$place" || return 1
        fi
    done
}

case $mode in
    save)
        list >"$listing" || { echo "FAIL: cannot list the home folder's places" >&2; exit 1; }
        echo "listed: ${places[*]}"
        ;;
    compare)
        [[ -f $listing ]] || { echo "FAIL: no listing from before the tests: $listing" >&2; exit 1; }
        if ! diff -u "$listing" <(list) >&2; then
            echo "FAIL: the tests changed the user's own files above (- before, + after)" >&2
            exit 1
        fi
        rm -f "$listing"
        echo "PASS: untouched: ${places[*]}"
        ;;
    *) echo "usage: $0 save|compare LISTING" >&2; exit 2 ;;
esac
