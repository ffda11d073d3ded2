# Wine for the Windows tests: a private prefix in the build folder, no crash dialog, no
# Mono or Gecko prompts, no menu entries in $HOME, and every call bounded by a timeout.
#
# Sourced by the test scripts; WINE_PREFIX_DIR names the prefix (set by CMake).

: "${WINE_PREFIX_DIR:?the Wine prefix of the build}"
export WINEPREFIX=$WINE_PREFIX_DIR
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
WINE=${WINE:-wine}

# wine_run SECONDS PROGRAM ARGS...: runs a Windows program, at most SECONDS long.
wine_run() {
    local seconds=$1
    shift
    timeout -k 5 "$seconds" "$WINE" "$@"
}

# Creates the prefix once (wineboot, about ten seconds), turns the crash dialog off, so a
# crash ends the program instead of waiting for a click, and has Wine report Windows 10.
wine_prefix_create() {
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        mkdir -p "$(dirname "$WINEPREFIX")"
        DISPLAY="" wine_run 300 wineboot -i >/dev/null 2>&1 || true
        wine_prefix_stop  # the registry reaches its files when the server ends
        [[ -f $WINEPREFIX/system.reg ]] || { echo "wineboot made no prefix" >&2; return 1; }
    fi
    wine_run 60 reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
    # Debian's Wine reports Windows 7 by default; Tavimor and its installer need 10.
    wine_run 60 reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
}

# Ends this prefix's wineserver and every Wine process in it (and only those).
wine_prefix_stop() {
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    timeout 30 wineserver -w >/dev/null 2>&1 || true
}
