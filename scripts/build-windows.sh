#!/usr/bin/env bash
# Installs what the Windows build needs (MinGW-w64, NSIS, ...), cross-builds tavimor.exe with
# the preset "win64" in ./build-win64 and leaves the packages in ./dist:
#   Tavimor-<version>-win64.zip        tavimor.exe and the licence
#   Tavimor-<version>-win64-setup.exe  the installer
#   winget/Tavimor.Tavimor*.yaml       the winget manifest of the installer
#
# Signing: with a certificate in the environment, tavimor.exe, the uninstaller and the
# installer are signed with osslsigncode (packaging/windows/sign.sh.in):
#   TAVIMOR_SIGN_PFX and TAVIMOR_SIGN_PASSWORD, or TAVIMOR_SIGN_CERT and TAVIMOR_SIGN_KEY (PEM);
#   TAVIMOR_SIGN_TIMESTAMP optionally names a time-stamp server.
# TAVIMOR_DOWNLOAD_BASE: where the installer will be downloaded from, for the winget manifest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$here/scripts/setup.sh" --windows --no-build
# The preset builds without NSIS too, but leaves the installer out then.
command -v makensis >/dev/null || { echo "build-windows: makensis (NSIS) is missing" >&2; exit 1; }

if [[ -n ${TAVIMOR_SIGN_PFX:-} || (-n ${TAVIMOR_SIGN_CERT:-} && -n ${TAVIMOR_SIGN_KEY:-}) ]]; then
    command -v osslsigncode >/dev/null ||
        { echo "build-windows: osslsigncode is missing" >&2; exit 1; }
    echo "build-windows: signing tavimor.exe, the uninstaller and the installer"
else
    echo "build-windows: no signing certificate (TAVIMOR_SIGN_PFX or TAVIMOR_SIGN_CERT): the programs are left unsigned"
fi

cd "$here"
cmake --preset win64 >/dev/null
# Whether they are signed comes from the environment, which the build does not track: the
# signed copy and the packages are made anew each time.
rm -f build-win64/packaging/windows/signed/tavimor.exe build-win64/Tavimor-*-win64.zip \
    build-win64/Tavimor-*-win64-setup.exe
cmake --build --preset win64 -j"$(nproc)"

mkdir -p dist
shopt -s nullglob
packages=(build-win64/Tavimor-*-win64.zip build-win64/Tavimor-*-win64-setup.exe)
((${#packages[@]} == 2)) || { echo "build-windows: the build made no packages" >&2; exit 1; }
cp "${packages[@]}" dist/
rm -rf dist/winget
bash build-win64/packaging/windows/winget-manifest.sh "dist/$(basename "${packages[1]}")" dist/winget
ls -l dist dist/winget
