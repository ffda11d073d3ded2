#!/usr/bin/env bash
# Installs what building Tavimor needs on Debian 12, then configures and builds it with the
# CMake presets. Installs only packages that are missing.
#
#   setup.sh             the Linux program alone in ./build-app (preset "app"): no test or
#                        benchmark packages, no test targets
#   setup.sh --tests     what the tests need too; the release build with its tests in ./build
#                        (preset "release") and the Windows build in ./build-win64
#   setup.sh --windows   only the Windows build in ./build-win64 (preset "win64")
#   ... --no-build       after any of these: install, but do not build
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-}"
build_too=1
if [[ "${2:-}" == "--no-build" ]]; then build_too=0
elif [[ "$mode" == "--no-build" ]]; then mode=""; build_too=0
elif [[ -n "${2:-}" ]]; then mode=bad
fi

# What the program needs to build and run.
# qt6-translations-l10n: Qt's own texts (dialog buttons, the log's standard menu) in German.
app_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core
              fonts-liberation qt6-translations-l10n)
# Cross compiler, GoogleTest's sources, Wine to run the tests, a window manager and X tools
# for the Windows window's tests (xwd from x11-apps reads the screen), NSIS for the
# installer, osslsigncode to sign it.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest nsis wine wine64
                  xvfb xauth xdotool x11-utils x11-apps openbox locales fonts-liberation
                  osslsigncode)
# fonts-noto-cjk: the fonts Japanese, Chinese and Korean readers have (Arabic readers have
# DejaVu Sans), for the test that draws every language's notice and close question.
# dconf-service: where Orca's settings go in its test, on the test's own bus and in its HOME.
# xdg-desktop-portal and xdg-desktop-portal-gtk: the desktop services a GNOME desktop has
# installed, so that the tests run where developers' desktops run: a test's private session
# bus must start none of them (tests/e2e/lib.sh, e2e_private_bus).
test_packages=(libgtest-dev libbenchmark-dev clang-format
               xvfb xauth xdotool xclip x11-utils faketime locales tzdata desktop-file-utils
               appstream devscripts lintian man-db valgrind dpkg-dev file libfaketime
               dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 weston qt6-wayland
               orca speech-dispatcher dconf-service openbox libxcb-damage0-dev gettext
               osslsigncode openssl python3-jsonschema python3-yaml x11-xserver-utils
               clang-14 libclang-rt-14-dev fonts-noto-cjk
               xdg-desktop-portal xdg-desktop-portal-gtk)

case "$mode" in
  "") packages=("${app_packages[@]}") ;;
  --tests) packages=("${app_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
  --windows) packages=("${windows_packages[@]}") ;;
  *) echo "usage: $0 [--tests | --windows] [--no-build]" >&2; exit 2 ;;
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

# The locale tests compare against real locales where they exist: German and English (Wine
# takes the user's regional settings from them too), Pashto (a two-byte decimal separator)
# and Persian (alternative-digit time fields). Wine takes the user's language from the locale
# of the messages only where that locale exists: French, Japanese and Arabic for the language
# tests and screenshots under Wine.
if [[ "$mode" != "" ]]; then
  wanted=(de_DE.UTF-8 en_GB.UTF-8 en_US.UTF-8 ps_AF.UTF-8 fa_IR.UTF-8
          fr_FR.UTF-8 ja_JP.UTF-8 ar_EG.UTF-8)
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

((build_too)) || exit 0
cd "$here"
build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j"$(nproc)"
}
case "$mode" in
  "") build app ;;
  --tests) build release; build win64 ;;
  --windows) build win64 ;;
esac
