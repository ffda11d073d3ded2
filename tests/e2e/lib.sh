# Shared steps of the end-to-end tests: a private Xvfb server, the stopwatch started on it,
# mouse presses on its controls and the texts of its two boxes read back through the X
# selections, as a user would copy them.
#
# A test script sources this file and calls e2e_begin with its arguments: the path of the
# stopwatch program and the path of e2e_close_request.

# Client coordinates (pixels) of the places inside the window.
readonly TOP_X=346 TOP_Y=40      # cmdClear / ZwischenZeit
readonly LOWER_X=346 LOWER_Y=152 # Start / Stopp
readonly LOG_X=150 LOG_Y=150     # Text1, the record log
readonly LINE_X=150 LINE_Y=59    # Text2, the display line

# Patterns of the texts, under the "C" locale.
readonly ELAPSED_RE='[0-9]{4}\.[0-9]{2}'
readonly TIME_RE='[0-9]{2}:[0-9]{2}:[0-9]{2}'
readonly RUNNING_RE="^${ELAPSED_RE}       laufend      ${TIME_RE}\$"
readonly FINAL_RE="^${ELAPSED_RE}\$"
readonly START_RE="^0000\\.00        START     ${TIME_RE}\$"
readonly SPLIT_RE="^${ELAPSED_RE}    ZWISCHEN  ${TIME_RE}\$"
readonly STOP_RE="^${ELAPSED_RE}        STOPP     ${TIME_RE}\$"

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

E2E_TMP=""
E2E_TMP_OWNED=""
APP_PID=""
W=""
E2E_WM_PID=""

e2e_fail() {
    echo "FAIL: $*" >&2
    if [[ -n $E2E_TMP && -s $E2E_TMP/app.err ]]; then
        echo "--- stderr of the stopwatch:" >&2
        cat "$E2E_TMP/app.err" >&2
    fi
    exit 1
}

# Ends the test as skipped, with the reason, for a check this machine cannot make (ctest's
# SKIP_RETURN_CODE 77).
e2e_skip() {
    echo "SKIP: $*"
    exit 77
}

e2e_cleanup() {
    if [[ -n $APP_PID ]]; then
        kill "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
    fi
    if [[ -n $E2E_WM_PID ]]; then
        kill "$E2E_WM_PID" 2>/dev/null
        wait "$E2E_WM_PID" 2>/dev/null
    fi
    xvfb_stop
    [[ -n $E2E_TMP_OWNED ]] && rm -rf "$E2E_TMP"
}

# Makes the test's own folder, E2E_TMP, and points every folder of the user's that a program
# writes to into it: HOME, the XDG base folders and the runtime folder. Called before any bus
# or program starts, so that nothing the test starts (the stopwatch, a bus and the services it
# starts, Orca, dconf) writes to the user's own files. A script run again on its private bus
# (e2e_private_bus) keeps the folder made before the bus, which the outer run removes.
e2e_home() {
    [[ -n $E2E_TMP ]] && return 0
    if [[ -n ${TAVIMOR_E2E_TMP:-} ]]; then
        E2E_TMP=$TAVIMOR_E2E_TMP
    else
        E2E_TMP=$(mktemp -d)
        E2E_TMP_OWNED=1
        chmod 700 "$E2E_TMP"
        mkdir -m 700 "$E2E_TMP/runtime" "$E2E_TMP/home" "$E2E_TMP/data" "$E2E_TMP/cache"
    fi
    export HOME=$E2E_TMP/home
    export XDG_RUNTIME_DIR=$E2E_TMP/runtime
    # The program's journal and settings; made by the program itself, where it needs them.
    export XDG_STATE_HOME=$E2E_TMP/state
    export XDG_CONFIG_HOME=$E2E_TMP/config
    export XDG_DATA_HOME=$E2E_TMP/data
    export XDG_CACHE_HOME=$E2E_TMP/cache
    # The user's accessibility bus belongs to the user's session, not to the test's.
    unset AT_SPI_BUS_ADDRESS
}

# The .service file of the machine's that activates a bus name, from the folders a session
# bus reads by default.
e2e_service_file() {
    local dir file data_dirs
    IFS=: read -ra data_dirs <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    for dir in "${data_dirs[@]}"; do
        for file in "$dir"/dbus-1/services/*.service; do
            [[ -f $file ]] && grep -qx "Name=$1" "$file" && { echo "$file"; return 0; }
        done
    done
    return 1
}

# Writes a session bus configuration of its own into a folder and prints its path:
#   e2e_bus_config FOLDER [BUS-NAME...]
# The bus listens in FOLDER/bus and can start only the services named, whose .service files
# are copied from the machine's into FOLDER/services: no <standard_session_servicedirs/>, none
# of the machine's session.d. A desktop's portal, or anything else installed, is never started
# unless asked for. A service started inherits the bus's environment: HOME and the XDG folders
# of whoever starts the bus.
e2e_bus_config() {
    local folder=$1 name file
    shift
    mkdir -p -m 700 "$folder/bus" "$folder/services" || return 1
    for name in "$@"; do
        file=$(e2e_service_file "$name") || {
            echo "no D-Bus service on this machine starts $name" >&2
            return 1
        }
        cp "$file" "$folder/services/$name.service" || return 1
    done
    cat >"$folder/session.conf" <<CONF || return 1
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$folder/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$folder/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    echo "$folder/session.conf"
}

# Runs the test script again on a D-Bus session bus of its own (e2e_bus_config, in the test's
# folder) and ends with its status:
#   e2e_private_bus SCRIPT [BUS-NAME...] -- ARGUMENTS...
# On that bus (TAVIMOR_PRIVATE_BUS set) it returns at once. HOME and the XDG folders point
# into the test's folder before the bus starts, so that the services it starts write there.
e2e_private_bus() {
    local script=$1 services=() config
    shift
    while (($#)) && [[ $1 != -- ]]; do
        services+=("$1")
        shift
    done
    (($#)) && shift
    [[ -n ${TAVIMOR_PRIVATE_BUS:-} ]] && return 0
    e2e_home
    trap 'rm -rf "$E2E_TMP"' EXIT
    config=$(e2e_bus_config "$E2E_TMP" "${services[@]}") || e2e_fail "no bus configuration"
    TAVIMOR_PRIVATE_BUS=1 TAVIMOR_E2E_TMP=$E2E_TMP \
        dbus-run-session --config-file="$config" -- bash "$script" "$@"
    exit
}

# Starts a private X server (scripts/lib/xvfb.sh; E2E_SCREEN, default 800x600x24) and
# points DISPLAY at it. Without a bus of the test's own, the stopwatch has no session bus:
# never the user's, where it would find the user's own stopwatch.
e2e_begin() {
    E2E_APP=$(realpath "${1:?path of the stopwatch}")
    E2E_CLOSER=$(realpath "${2:?path of e2e_close_request}")
    e2e_home
    trap e2e_cleanup EXIT
    [[ -n ${TAVIMOR_PRIVATE_BUS:-} ]] || export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/no-bus
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY

    xvfb_start "$E2E_TMP" "${E2E_SCREEN:-800x600x24}" || e2e_fail "no X server"
}

# Starts openbox on the test's server and waits until it manages the screen (it has set
# _NET_SUPPORTING_WM_CHECK on the root window); e2e_cleanup ends it. Extra arguments go to
# openbox.
e2e_window_manager() {
    local i
    openbox "$@" >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    for ((i = 0; i < 200; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$E2E_WM_PID" 2>/dev/null || e2e_fail "openbox ended: $(cat "$E2E_TMP/openbox.log")"
        sleep 0.05
    done
    e2e_fail "openbox did not manage the screen within 10 s: $(cat "$E2E_TMP/openbox.log")"
}

# Starts the stopwatch with the given extra environment (NAME=value words) and, after "--",
# its arguments, and waits for its window to be mapped. Sets APP_PID and W (the window id).
e2e_launch() {
    local environment=() arguments=()
    while (($#)) && [[ $1 != -- ]]; do environment+=("$1"); shift; done
    (($#)) && shift
    arguments=("$@")
    (cd "$E2E_TMP" && exec env "${environment[@]}" "$E2E_APP" "${arguments[@]}") \
        >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
    local i
    W=""
    for ((i = 0; i < 400; i++)); do
        W=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Tavimor$' 2>/dev/null |
            head -n 1)
        [[ -n $W ]] && return 0
        kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the stopwatch ended before showing its window"
        sleep 0.05
    done
    e2e_fail "no window of the stopwatch appeared within 20 s"
}

# Asks the window to close, as its close box does, and waits for the program to end.
# Sets APP_STATUS.
e2e_close() {
    "$E2E_CLOSER" "$W" || e2e_fail "could not send the close request"
    e2e_await_exit
}

# Waits up to 10 s for the program to end and sets APP_STATUS to its exit status.
e2e_await_exit() {
    local i
    for ((i = 0; i < 200; i++)); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$APP_PID" 2>/dev/null && e2e_fail "the program did not end within 10 s"
    wait "$APP_PID"
    APP_STATUS=$?
    APP_PID=""
}

# A mouse button goes down and up at a place of the window: e2e_press X Y [BUTTON].
e2e_press() {
    xdotool mousemove --window "$W" "$1" "$2" mousedown "${3:-1}" mouseup "${3:-1}"
}

# The TIMESTAMP of an X selection (the moment its owner took it), or "none".
e2e_stamp() {
    timeout 5 xclip -o -selection "$1" -t TIMESTAMP 2>/dev/null || echo none
}

# Reads both boxes as a user would: a click into the log, Ctrl+A, Ctrl+C; then a click into
# the display line and Ctrl+A, which puts the line into the PRIMARY selection. The display
# line is read from PRIMARY rather than copied: while the watch runs, each tick replaces the
# line and drops a selection that a Ctrl+C would come too late for.
#
# The program handles the keys in order, so once PRIMARY holds the display line, the Ctrl+C
# in the log has been handled too: a clipboard that did not change then means an empty log.
# Sets DISPLAY_TEXT and writes the log, line ends as copied (LF), to $LOG_FILE.
LOG_FILE=""
e2e_read_boxes() {
    LOG_FILE=$E2E_TMP/log.txt
    local clip0 prim0 prim text i
    clip0=$(e2e_stamp clipboard)
    prim0=$(e2e_stamp primary)
    xdotool mousemove --window "$W" $LOG_X $LOG_Y click 1 key ctrl+a ctrl+c \
        mousemove --window "$W" $LINE_X $LINE_Y click 1 key ctrl+a
    DISPLAY_TEXT=""
    for ((i = 0; i < 400; i++)); do
        prim=$(e2e_stamp primary)
        if [[ $prim != none && $prim != "$prim0" ]]; then
            text=$(timeout 5 xclip -o -selection primary) || text=""
            # The Ctrl+A in a non-empty log takes PRIMARY first; wait for the display line.
            if [[ $text != *$'\n'* && ! $text =~ START|ZWISCHEN|STOPP ]]; then
                DISPLAY_TEXT=$text
                break
            fi
            prim0=$prim
        fi
        sleep 0.025
    done
    ((i < 400)) || e2e_fail "the display line could not be selected within 10 s"

    if [[ $(e2e_stamp clipboard) == "$clip0" ]]; then
        : >"$LOG_FILE"
    else
        timeout 5 xclip -o -selection clipboard >"$LOG_FILE" || e2e_fail "clipboard unreadable"
    fi
}

# Reads the display line until it matches a pattern (up to the given seconds, default 10).
# E2E_DISPLAY_READER names the function that sets DISPLAY_TEXT (default e2e_read_boxes).
e2e_await_display() {
    local pattern=$1 seconds=${2:-10} start=$SECONDS
    while :; do
        "${E2E_DISPLAY_READER:-e2e_read_boxes}"
        [[ $DISPLAY_TEXT =~ $pattern ]] && return 0
        ((SECONDS - start < seconds)) || e2e_fail "display '$DISPLAY_TEXT' never matched $pattern"
    done
}

# Sets KINDS to the kinds of the given log lines, one word a line in the order given:
# START, ZWISCHEN, STOPP, - for the empty line, ?LINE for anything else.
KINDS=""
e2e_kinds() {
    local line kinds=()
    for line in "$@"; do
        case $line in
            "") kinds+=(-) ;;
            *START*) kinds+=(START) ;;
            *ZWISCHEN*) kinds+=(ZWISCHEN) ;;
            *STOPP*) kinds+=(STOPP) ;;
            *) kinds+=("?$line") ;;
        esac
    done
    KINDS="${kinds[*]}"
}

# Fails unless a text matches a pattern: e2e_expect_match WHAT TEXT PATTERN.
e2e_expect_match() {
    [[ $2 =~ $3 ]] || e2e_fail "$1: '$2' does not match $3"
}

# Fails unless two texts are equal: e2e_expect_equal WHAT ACTUAL EXPECTED.
e2e_expect_equal() {
    [[ $2 == "$3" ]] || e2e_fail "$1: '$2', expected '$3'"
}

# The elapsed value at the start of a record or display text, in hundredths.
e2e_hundredths() {
    local value=${1%% *}
    value=${value/./}
    echo $((10#$value))
}
