#!/usr/bin/env bash
# Builds the .deb in a build folder, has lintian check it (no error, no warning), installs it
# with apt, starts the installed program under
# Xvfb until its window maps, then purges the package and checks that none of its files remain.
# Usage: scripts/check-deb.sh [build-folder]   (root, or a user with sudo)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/lib/xvfb.sh"
build_dir="$(cd "${1:-${TAVIMOR_BUILD_DIR:-$here/build}}" && pwd)"
package=tavimor
window_timeout=20

fail() {
  echo "check-deb: FAIL: $*" >&2
  exit 1
}

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo -n "$@"; fi
}

installed() {
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"
}

for tool in cpack dpkg-deb apt-get lintian man Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh --tests)"
done
[[ -f "$build_dir/CPackConfig.cmake" ]] || fail "$build_dir is not a configured build folder"
if installed; then
  fail "$package is already installed; remove it first so this check does not replace it"
fi

work="$(mktemp -d)"
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  xvfb_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "check-deb: building the package in $build_dir"
rm -f "$build_dir"/${package}_*.deb
(cd "$build_dir" && cpack -G DEB >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
}
debs=("$build_dir"/${package}_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack made no ${package}_*.deb"
deb="${debs[0]}"
dpkg-deb -I "$deb"
dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"

echo "check-deb: lintian"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -qE '^[EW]: ' "$work/lintian.log"; then
  fail "lintian reports errors or warnings on $(basename "$deb")"
fi

echo "check-deb: installing $(basename "$deb")"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "$deb" </dev/null || fail "apt-get could not install $deb"
installed || fail "$package is not installed after apt-get install"
[[ -x /usr/bin/tavimor ]] || fail "/usr/bin/tavimor is missing after the install"

# Remove the package whatever happens from here on.
trap 'cleanup; installed && as_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q "$package" </dev/null >/dev/null 2>&1 || true' EXIT

echo "check-deb: starting the installed program under Xvfb"
xvfb_start "$work" 1024x768x24 || fail "Xvfb did not start"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" XDG_STATE_HOME="$work/state" /usr/bin/tavimor >"$work/tavimor.log" 2>&1 &
app_pid=$!

window="$(timeout "$window_timeout" xdotool search --sync --onlyvisible --name '^Tavimor$' \
  2>/dev/null | head -n1)" || true
if [[ -z "$window" ]]; then
  cat "$work/tavimor.log" >&2
  fail "the window 'Tavimor' did not map within ${window_timeout}s"
fi
echo "check-deb: window $window mapped on $DISPLAY"
# The program sets its stopwatch picture as the window icon.
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" \
  || fail "the window carries no 32 x 32 icon"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on its own"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# The installed manual page, in English and German.
for lang in C de_DE; do
  LC_ALL=C.UTF-8 LANGUAGE="${lang%_*}" LANG="$lang.UTF-8" MANWIDTH=80 man tavimor 2>&1 \
    | grep -q -- '--split' || fail "man tavimor ($lang) does not show the installed page"
done
[[ -f /usr/share/man/de/man1/tavimor.1.gz ]] || fail "the German manual page is not installed"

echo "check-deb: removing the package"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q "$package" \
  </dev/null || fail "apt-get could not remove $package"
status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
[[ -z "$status" || "$status" == *not-installed ]] \
  || fail "$package is left in state '$status' after apt-get remove --purge"

left=()
while IFS= read -r path; do
  [[ -e "/$path" || -L "/$path" ]] && left+=("/$path")
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||')
((${#left[@]} == 0)) || fail "files left after the purge: ${left[*]}"

echo "check-deb: OK: $(basename "$deb") installs, opens its window and purges cleanly"
