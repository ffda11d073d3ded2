#!/usr/bin/env bash
# The Windows packages: the zip holds tavimor.exe and the licence; the installer asks for no
# elevation up front and is DPI aware; run with /S it installs per machine (/AllUsers) and per
# user (/CurrentUser), into the default folder or the one of /D=, with a Start-menu shortcut
# and an Apps & features entry (the file version, the size), and the entry's silent uninstall
# takes every file and the entry away again. It refuses, changing nothing, while Tavimor runs
# and on Windows older than 10 version 1607.
# An all-users run without administrator rights goes on in an elevated copy of itself, which
# gets the switches and the /D= folder and whose exit code comes back.
# Every failure says why: the Windows program's exit code and what it means, its output and
# Wine's error messages, the programs run before it, and the processes in the prefix then.
# Usage: installer.sh SETUP_EXE ZIP VERSION NSI
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/wine.sh"
source "$here/../../scripts/lib/xvfb.sh"
setup_built=$(realpath "${1:?installer}")
zip=$(realpath "${2:?zip}")
version=${3:?version}
nsi=$(realpath "${4:?nsi}")
tmp=$(mktemp -d)
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    wine_prefix_stop
    xvfb_stop
    rm -rf "$tmp"
}
trap cleanup EXIT

# The Windows programs run so far, one line each: exit code, seconds, command line.
steps=$tmp/steps
: >"$steps"
step_count=0
last_log=""
# meaning STATUS: what an exit code of the installer, the uninstaller or `timeout` says.
meaning() {
    case $1 in
        0) echo "done" ;;
        1) echo "cancelled" ;;
        2) echo "aborted by an error" ;;
        3) echo "Tavimor is running" ;;
        4) echo "Windows too old" ;;
        124) echo "did not end in time" ;;
        137) echo "killed after it did not end in time" ;;
        *) echo "unknown" ;;
    esac
}
# The processes of this prefix: Wine's server, its own programs and the ones under test (a
# Windows program's command line starts with its Windows path).
prefix_processes() {
    local pid found=""
    for pid in $(pgrep -f '^([A-Za-z]:\\|\S*wineserver)'); do
        grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null || continue
        ps -o pid=,etime=,args= -p "$pid" && found=1
    done
    [[ -n $found ]] || echo "(none)"
}
fail() {
    {
        echo "FAIL: $*"
        if [[ -n $last_log ]]; then
            echo "-- the last Windows program's output and Wine's errors ($last_log):"
            tail -n 40 "$last_log"
        fi
        echo "-- the Windows programs run, last ones (exit code, seconds, command):"
        tail -n 12 "$steps"
        echo "-- the processes in the prefix now (pid, running for, command):"
        prefix_processes
        if [[ -n $app_pid ]]; then
            echo "-- the running copy's output:"
            tail -n 20 "$tmp/app.log"
        fi
    } >&2
    exit 1
}
# fail_exit STATUS WHAT: fails with a Windows program's exit code and what it means.
fail_exit() { fail "$2: exit code $1 ($(meaning "$1"))"; }
# win SECONDS PROGRAM ARGS...: runs a Windows program as wine_run does, with its output and
# Wine's error messages kept for a failure's report, and notes it in the steps.
win() {
    local seconds=$1 started=$SECONDS status=0
    shift
    step_count=$((step_count + 1))
    last_log=$tmp/step-$step_count.log
    WINEDEBUG=fixme-all wine_run "$seconds" "$@" >"$last_log" 2>&1 || status=$?
    printf '%s exit %d (%s) after %d s: %s\n' "$step_count" "$status" "$(meaning "$status")" \
        $((SECONDS - started)) "$*" >>"$steps"
    return "$status"
}
# await_ended PATTERN SECONDS: waits until no process of the prefix matches PATTERN.
await_ended() {
    local i
    for ((i = 0; i < $2 * 4; i++)); do
        prefix_processes | grep -qiE "$1" || return 0
        sleep 0.25
    done
    return 1
}
# The running copy needs a display; the installers run silently on it too.
xvfb_start "$tmp" || fail "no X server"
# One wineserver for the whole test, with Wine's desktop and services, kept up between the
# steps (-p60: until a minute after the last program, so that a test killed from outside
# leaves no server behind for long). Left to itself, the server ends three seconds after each
# program, and the next step then waits for a new server and its wineboot, or starts while
# the old one and its desktop are shutting down: how that goes depends on how busy the
# machine is.
wine_prefix_stop
wineserver -p60 || fail "the wineserver did not start"

listing=$(cmake -E tar tf "$zip") || fail "the zip cannot be read"
[[ $(sort <<<"$listing" | tr '\n' ' ') == "LICENSE.txt tavimor.exe " ]] ||
    fail "the zip holds: $listing"

# The program's version record names the company, the copyright and the product.
(cd "$tmp" && cmake -E tar xf "$zip" tavimor.exe) || fail "no tavimor.exe in the zip"
python3 - "$tmp/tavimor.exe" <<'END' || fail "the version record lacks a name"
import re, sys
data = open(sys.argv[1], "rb").read()
for key in ("CompanyName", "LegalCopyright", "ProductName"):
    # A VS_VERSIONINFO String: the key, NUL padding, then the value in UTF-16.
    found = re.search(key.encode("utf-16-le") + rb"(?:\0\0)+((?:[^\0]\0)+)", data)
    value = found.group(1).decode("utf-16-le") if found else ""
    if not value.strip():
        sys.exit(f"{key} is empty")
END
rm -f "$tmp/tavimor.exe"

# The installer's manifest: no elevation at start (a just-for-me install never prompts), and
# DPI aware.
manifest=$(grep -ao '<requestedExecutionLevel[^>]*>\|<dpiAware[^>]*>[^<]*<' "$setup_built" | tr '\n' ' ')
[[ $manifest == *'level="asInvoker"'* && $manifest == *'<dpiAware'*'>true<'* ]] ||
    fail "the installer's manifest says: $manifest"

setup=$setup_built

# A run that failed half-way may have left an installation in the shared prefix; it would
# become the next run's earlier installation.
for root in HKCU HKLM; do
    wine_run 60 reg delete "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tavimor" /f \
        >/dev/null 2>&1
done
(cd "$WINEPREFIX/drive_c" && rm -rf "Program Files/Tavimor" "users/$(id -un)/AppData/Local/Programs" \
    "Deploy Here" "Stopwatch Tools" "Elevated Copy" "Running Copy" "Old Windows" \
    ProgramData/Microsoft/Windows/"Start Menu"/Programs/Tavimor.lnk \
    "users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tavimor.lnk")

# The prefix's files, leaving out Wine's and the installer's scratch folders: a path and its
# time of change on each line, apart by a tab, in the C locale's order. Paths hold no tab, so
# the lines sort as their paths do and the paths alone (paths FILE) stay in order for comm.
files() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o \
        -printf '%p\t%T@\n' | LC_ALL=C sort)
}
paths() { cut -f1 "$1"; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimor'
# reg_value ROOT NAME: a value of the Apps & features entry, or nothing.
reg_value() {
    wine_run 60 reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z]* *//p"
}
# unquoted SWITCH PATH: the words of SWITCH followed by PATH, for /D= and _?=, which NSIS
# reads unquoted to the end of the command line.
unquoted() {
    read -ra words <<<"$1$2"
}
# run_setup EXE MODE [FOLDER]: a silent installation, into FOLDER with /D=.
run_setup() {
    local words=()
    [[ -n ${3:-} ]] && unquoted /D= "$3"
    win 120 "$1" /S "/$2" "${words[@]}"
}
# run_uninstaller FOLDER ARGS...: the uninstaller in FOLDER on it (_?=), without the copy to the
# temporary folder, so that its exit code comes back.
run_uninstaller() {
    local folder=$1 words=()
    shift
    unquoted _?= "$folder"
    win 120 "$folder\\uninstall.exe" "$@" "${words[@]}"
}

# The same installer, acting as if its user had no administrator rights (Wine's has them).
standard_setup=$tmp/standard-setup.exe
makensis -V1 -NOCD -INPUTCHARSET UTF8 -DTEST_AS_STANDARD_USER "-DOUTFILE=$standard_setup" "$nsi" \
    >"$tmp/makensis.log" 2>&1 || fail "makensis: $(cat "$tmp/makensis.log")"

# installer | mode | registry root | /D= folder (empty: the default) | where the program goes
# (under drive_c)
cases=(
    "setup|AllUsers|HKLM||./Program Files/Tavimor"
    "setup|CurrentUser|HKCU||./users/$(id -un)/AppData/Local/Programs/Tavimor"
    "setup|AllUsers|HKLM|C:\\Deploy Here|./Deploy Here"
    "setup|CurrentUser|HKCU|C:\\Stopwatch Tools|./Stopwatch Tools"
    "standard_setup|AllUsers|HKLM|C:\\Elevated Copy|./Elevated Copy"
)
for row in "${cases[@]}"; do
    IFS='|' read -r installer mode root folder dir <<<"$row"
    what="$installer $mode${folder:+ /D=$folder}"
    files >"$tmp/before"
    run_setup "${!installer}" "$mode" "$folder" ||
        fail_exit $? "$what: the installer failed"
    files >"$tmp/installed"
    added=$(LC_ALL=C comm -13 <(paths "$tmp/before") <(paths "$tmp/installed"))
    for file in "$dir/tavimor.exe" "$dir/LICENSE.txt" "$dir/uninstall.exe"; do
        grep -qxF "$file" <<<"$added" || fail "$what: no $file; added: $added"
    done
    grep -q '/Start Menu/Programs/Tavimor.lnk$' <<<"$added" || fail "$what: no shortcut; added: $added"

    # The entry: the file version, where it is, and the size of what was installed.
    [[ $(reg_value "$root" DisplayVersion) == "$version" ]] ||
        fail "$what: DisplayVersion is '$(reg_value "$root" DisplayVersion)', not $version"
    expected="C:\\${dir#./}"
    [[ $(reg_value "$root" InstallLocation) == "${expected//\//\\}" ]] ||
        fail "$what: InstallLocation is $(reg_value "$root" InstallLocation)"
    size=$(($(reg_value "$root" EstimatedSize)))
    installed_kb=$(du -k --apparent-size -c "$WINEPREFIX/drive_c/${dir#./}"/* | tail -n 1 | cut -f1)
    exe_kb=$(du -k --apparent-size "$WINEPREFIX/drive_c/${dir#./}/tavimor.exe" | cut -f1)
    ((size >= exe_kb && size + 8 >= installed_kb && size <= installed_kb + 8)) ||
        fail "$what: EstimatedSize $size kB for $installed_kb kB installed"

    # Settings as the program leaves them: a per-user uninstall takes them along.
    wine_run 60 reg add 'HKCU\Software\Tavimor' /v onTop /d true /f >/dev/null 2>&1 ||
        fail "$what: could not write a setting"

    # Apps & features' silent uninstall. The uninstaller copies itself to the temporary
    # folder (~nsu*.tmp) and runs from there, an all-users one in an elevated copy of that:
    # wait until every copy has ended.
    quiet=$(reg_value "$root" QuietUninstallString)
    uninstaller=${quiet#\"}
    uninstaller=${uninstaller%%\"*}
    read -ra arguments <<<"${quiet##*\"}"
    win 120 "$uninstaller" "${arguments[@]}" ||
        fail_exit $? "$what: the uninstaller failed"
    await_ended 'uninstall\.exe|~nsu' 120 || fail "$what: the uninstaller still runs after 120 s"
    files >"$tmp/after"
    left=$(LC_ALL=C comm -3 <(paths "$tmp/before") <(paths "$tmp/after"))
    [[ -z $left ]] || fail "$what: files left or gone after uninstalling: $left"
    [[ -z $(reg_value "$root" DisplayName) ]] || fail "$what: the Apps & features entry is still there"
    settings_left=$(wine_run 60 reg query 'HKCU\Software\Tavimor' 2>/dev/null | tr -d '\r' | grep -c onTop || true)
    if [[ $mode == CurrentUser ]]; then
        ((settings_left == 0)) || fail "$what: the user's settings are still there"
    else
        ((settings_left == 1)) || fail "$what: an all-users uninstall took the user's settings"
        wine_run 60 reg delete 'HKCU\Software\Tavimor' /f >/dev/null 2>&1
    fi
done

# Refusals: nothing changes, and the exit code says why.
running_dir='C:\Running Copy'
run_setup "$setup" CurrentUser "$running_dir" ||
    fail_exit $? "running copy: the first installation failed"
(exec timeout -k 5 300 "$WINE" "$running_dir\\tavimor.exe" --no-journal >"$tmp/app.log" 2>&1) &
app_pid=$!
for ((i = 0; i < 600; i++)); do
    xdotool search --onlyvisible --name '^Tavimor$' >/dev/null 2>&1 && break
    kill -0 "$app_pid" 2>/dev/null || fail "running copy: the installed program ended at once"
    sleep 0.1
done
xdotool search --onlyvisible --name '^Tavimor$' >/dev/null 2>&1 || fail "running copy: no window"
# Wine reports another Windows version to a program of a name listed under AppDefaults.
old_setup=$tmp/old-setup.exe
cp "$setup_built" "$old_setup"
wine_run 60 reg add 'HKCU\Software\Wine\AppDefaults\old-setup.exe' /v Version /d win81 /f >/dev/null 2>&1
install_over_running() { run_setup "$setup" CurrentUser "$running_dir"; }
uninstall_running() { run_uninstaller "$running_dir" /S /CurrentUser; }
install_on_old_windows() { run_setup "$old_setup" CurrentUser 'C:\Old Windows'; }
install_elevated_over_running() { run_setup "$standard_setup" AllUsers "$running_dir"; }
# what | step | exit code
refusals=(
    "install over a running copy|install_over_running|3"
    "install for all users over a running copy, elevated|install_elevated_over_running|3"
    "uninstall a running copy|uninstall_running|3"
    "install on Windows 8.1|install_on_old_windows|4"
)
for row in "${refusals[@]}"; do
    IFS='|' read -r what step expected <<<"$row"
    files >"$tmp/before"
    "$step"
    status=$?
    [[ $status == "$expected" ]] ||
        fail "$what: exit code $status ($(meaning "$status")), not $expected ($(meaning "$expected"))"
    files >"$tmp/after"
    changed=$(LC_ALL=C comm -3 "$tmp/before" "$tmp/after")
    [[ -z $changed ]] || fail "$what: the files changed: $changed"
done
[[ -n $(reg_value HKCU DisplayName) ]] || fail "the refused uninstallation took the entry away"

# Closed, the copy is uninstalled as usual.
win 60 taskkill /IM tavimor.exe
for ((i = 0; i < 300; i++)); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the running copy did not close"
app_pid=""
run_uninstaller "$running_dir" /S /CurrentUser ||
    fail_exit $? "uninstalling the closed copy failed"
[[ -e "$WINEPREFIX/drive_c/Running Copy/tavimor.exe" ]] && fail "the closed copy was not removed"
# An uninstaller run in place cannot remove itself.
rm -rf "$WINEPREFIX/drive_c/Running Copy"

echo "The Windows programs run (exit code, seconds, command):"
cat "$steps"
echo "PASS: zip contents; installer manifest; silent install and uninstall per machine and per" \
    "user, default folder and /D=, also through the elevated copy, leave nothing; refused with a" \
    "running copy and on Windows 8.1"
