# A private X server for the tests and the scripts: Xvfb on a free display number of its own
# choosing, so that servers started side by side never clash. Sourced, not run.
#
#   xvfb_start FOLDER [SCREEN]   starts Xvfb (SCREEN as WIDTHxHEIGHTxDEPTH, default
#                                1024x768x24), keeps its log in FOLDER/xvfb.log, exports
#                                DISPLAY and sets XVFB_PID; returns 1, with the server's
#                                log on standard error, if no server came up within 10 s
#   xvfb_stop                    ends that server and waits for it
#
# Xvfb reports the number it took on a file descriptor (-displayfd). -noreset keeps the
# server up when its last client leaves: a reset would refuse the next program started on it.

XVFB_PID=""

xvfb_start() {
    local folder=${1:?folder for the server log} screen=${2:-1024x768x24} i
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/xvfb.display" \
        >"$folder/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for ((i = 0; i < 200; i++)); do
        [[ -s $folder/xvfb.display ]] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [[ ! -s $folder/xvfb.display ]]; then
        echo "Xvfb did not start:" >&2
        cat "$folder/xvfb.log" >&2
        xvfb_stop
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$folder/xvfb.display")"
}

xvfb_stop() {
    [[ -n $XVFB_PID ]] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    return 0
}
