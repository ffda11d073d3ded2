#!/usr/bin/env bash
# Installs what building (and, with --tests, testing) Tavimor needs on Debian 12, then
# configures and builds it in ./build. Installs only packages that are missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TAVIMOR_BUILD_DIR:-$here/build}"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev
          fonts-dejavu-core fonts-liberation)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(xvfb xauth xdotool xclip x11-utils faketime locales tzdata desktop-file-utils appstream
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

# The locale tests compare against real locales where they exist: German and English, Pashto
# (a two-byte decimal separator) and Persian (alternative-digit time fields).
if [[ "${1:-}" == "--tests" ]]; then
  wanted=(de_DE.UTF-8 en_GB.UTF-8 en_US.UTF-8 ps_AF.UTF-8 fa_IR.UTF-8)
  generate=0
  for l in "${wanted[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8" && continue
    # /etc/locale.gen lists most as "de_DE.UTF-8 UTF-8" but some only as "ps_AF UTF-8",
    # which would generate a locale without the .UTF-8 in its name.
    as_root sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
    grep -qx "${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    generate=1
  done
  if ((generate)); then as_root locale-gen >/dev/null; fi
fi

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
