#!/usr/bin/env bash
# Installs what the Windows build needs (MinGW-w64, NSIS, ...), cross-builds tavimor.exe with
# the preset "win64" in ./build-win64 and leaves the packages in ./dist:
#   Tavimor-<version>-win64.zip        tavimor.exe and the licence
#   Tavimor-<version>-win64-setup.exe  the installer
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$here/scripts/setup.sh" --windows
# The preset builds without NSIS too, but leaves the installer out then.
command -v makensis >/dev/null || { echo "build-windows: makensis (NSIS) is missing" >&2; exit 1; }

mkdir -p "$here/dist"
shopt -s nullglob
packages=("$here"/build-win64/Tavimor-*-win64.zip "$here"/build-win64/Tavimor-*-win64-setup.exe)
((${#packages[@]} == 2)) || { echo "build-windows: the build made no packages" >&2; exit 1; }
cp "${packages[@]}" "$here/dist/"
ls -l "$here/dist"
