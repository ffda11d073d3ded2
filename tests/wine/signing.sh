#!/usr/bin/env bash
# Signing with a throw-away self-signed certificate, made here with openssl: packaging's
# sign.sh signs tavimor.exe with a PKCS#12 file and with a PEM certificate and key; makensis,
# given the same certificate, signs the uninstaller before packing it and the installer after
# writing it. Each signature verifies with osslsigncode against the certificate as its root,
# the uninstaller's as the installer puts it on disk. Without a certificate nothing is signed.
# Usage: signing.sh SIGN_SCRIPT NSI TAVIMOR_EXE BUILT_SETUP
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/wine.sh"
sign=$(realpath "${1:?sign script}")
nsi=$(realpath "${2:?nsi}")
exe=$(realpath "${3:?tavimor.exe}")
built_setup=$(realpath "${4:?installer}")
tmp=$(mktemp -d)
cleanup() {
    wine_prefix_stop
    rm -rf "$tmp"
}
trap cleanup EXIT
unset DISPLAY
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
verify() {
    osslsigncode verify -CAfile "$tmp/cert.pem" -in "$1" >"$tmp/verify.log" 2>&1
}

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tavimor test signing" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$tmp/key.pem" -out "$tmp/cert.pem" >/dev/null 2>&1 || fail "openssl made no certificate"
openssl pkcs12 -export -inkey "$tmp/key.pem" -in "$tmp/cert.pem" -passout pass:tavimor-test \
    -out "$tmp/cert.pfx" >/dev/null 2>&1 || fail "openssl made no PKCS#12 file"

# The build's own packages were made without a certificate.
verify "$built_setup" && fail "the build's installer is signed without a certificate"
env -u TAVIMOR_SIGN_PFX -u TAVIMOR_SIGN_CERT bash "$sign" "$exe" "$tmp/plain.exe" ||
    fail "sign.sh without a certificate failed"
cmp -s "$exe" "$tmp/plain.exe" || fail "sign.sh changed the program without a certificate"

# credentials | environment
credentials=(
    "PKCS#12 file and password|TAVIMOR_SIGN_PFX=$tmp/cert.pfx TAVIMOR_SIGN_PASSWORD=tavimor-test"
    "PEM certificate and key|TAVIMOR_SIGN_CERT=$tmp/cert.pem TAVIMOR_SIGN_KEY=$tmp/key.pem"
)
for row in "${credentials[@]}"; do
    IFS='|' read -r what environment <<<"$row"
    read -ra pairs <<<"$environment"
    env -u TAVIMOR_SIGN_PFX -u TAVIMOR_SIGN_CERT "${pairs[@]}" bash "$sign" "$exe" "$tmp/signed.exe" || fail "$what: sign.sh failed"
    verify "$tmp/signed.exe" || fail "$what: the signature does not verify: $(cat "$tmp/verify.log")"
    grep -q "Tavimor test signing" "$tmp/verify.log" || fail "$what: signed by someone else"
done

# The installer, built with the certificate, with the signed program.
export TAVIMOR_SIGN_PFX=$tmp/cert.pfx TAVIMOR_SIGN_PASSWORD=tavimor-test
makensis -V2 -NOCD -INPUTCHARSET UTF8 "-DTAVIMOR_EXE=$tmp/signed.exe" "-DOUTFILE=$tmp/setup.exe" "$nsi" \
    >"$tmp/makensis.log" 2>&1 || fail "makensis failed: $(cat "$tmp/makensis.log")"
unset TAVIMOR_SIGN_PFX TAVIMOR_SIGN_PASSWORD
verify "$tmp/setup.exe" || fail "the installer's signature does not verify: $(cat "$tmp/verify.log")"

# What it installs: the program and the uninstaller, signed.
wine_run 120 "$tmp/setup.exe" /S /CurrentUser '/D=C:\Signed' || fail "the signed installer failed"
installed=$WINEPREFIX/drive_c/Signed
for file in tavimor.exe uninstall.exe; do
    verify "$installed/$file" || fail "installed $file: $(cat "$tmp/verify.log")"
done
wine_run 120 "$installed/uninstall.exe" /S /CurrentUser '_?=C:\Signed' || fail "the uninstaller failed"
rm -rf "$installed"
echo "PASS: unsigned without a certificate; program signed with PKCS#12 and PEM; uninstaller and installer signed by makensis; all verify"
