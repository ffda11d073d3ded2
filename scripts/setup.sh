#!/usr/bin/env bash
# Installs what building (and testing) Tavimor needs on Debian 12, then configures and builds
# it with the CMake presets. Installs only packages that are missing.
#
#   setup.sh             the Linux program in ./build (preset "release")
#   setup.sh --tests     what the tests need too, and the Windows build in ./build-win64
#   setup.sh --windows   only the Windows build in ./build-win64 (preset "win64")
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-}"

linux_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev
                libbenchmark-dev fonts-dejavu-core fonts-liberation)
# Cross compiler, GoogleTest's sources, Wine to run the tests, a window manager and X tools
# for the Windows window's tests, NSIS for the installer.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest nsis wine wine64
                  xvfb xauth xdotool x11-utils openbox locales fonts-liberation)
test_packages=(xvfb xauth xdotool xclip x11-utils faketime locales desktop-file-utils appstream
               devscripts valgrind dpkg-dev file libfaketime)

case "$mode" in
  "") packages=("${linux_packages[@]}") ;;
  --tests) packages=("${linux_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
  --windows) packages=("${windows_packages[@]}") ;;
  *) echo "usage: $0 [--tests | --windows]" >&2; exit 2 ;;
esac

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
    "${missing[@]}" </dev/null
fi

# The locale tests compare against real German and English locales where they exist; Wine
# takes the user's regional settings from them.
if [[ "$mode" != "" ]]; then
  wanted=(de_DE.UTF-8 en_GB.UTF-8 en_US.UTF-8)
  if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$' \
     || ! locale -a 2>/dev/null | grep -qi '^en_US.utf8$' \
     || ! locale -a 2>/dev/null | grep -qi '^en_GB.utf8$'; then
    for l in "${wanted[@]}"; do
      as_root sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
    done
    as_root locale-gen >/dev/null
  fi
fi

cd "$here"
build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j"$(nproc)"
}
if [[ "$mode" != "--windows" ]]; then build release; fi
if [[ "$mode" != "" ]]; then build win64; fi
