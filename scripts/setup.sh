#!/usr/bin/env bash
# Installs what building (and, with --tests, testing) Tavimor needs on Debian 12, then
# configures and builds it in ./build. Installs only packages that are missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TAVIMOR_BUILD_DIR:-$here/build}"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev
          fonts-dejavu-core fonts-liberation)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(xvfb xauth xdotool xclip x11-utils faketime locales desktop-file-utils appstream
             devscripts valgrind dpkg-dev file libfaketime
             dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 weston qt6-wayland)
fi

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

# The locale tests compare against real German and English locales where they exist.
if [[ "${1:-}" == "--tests" ]]; then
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

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
