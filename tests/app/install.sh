#!/usr/bin/env bash
# Installs the build into a scratch tree and checks that the executable, the
# desktop entry and the icon find their standard places and that the manifest
# travels inside the executable; then packs the Debian package and checks
# what it holds, what it depends on, that those are at hand here and that the
# unpacked program starts.
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/usr" >/dev/null
exe=$work/usr/bin/kvirdla
[ -x "$exe" ] || fail "no executable at bin/kvirdla"
entry=$work/usr/share/applications/kvirdla.desktop
[ -f "$entry" ] || fail "no desktop entry at share/applications"
for line in '[Desktop Entry]' 'Type=Application' 'Exec=kvirdla' 'Icon=kvirdla' 'Terminal=false'; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks '$line'"
done
icon=$work/usr/share/icons/hicolor/32x32/apps/kvirdla.png
[ -f "$icon" ] || fail "no icon at share/icons/hicolor/32x32/apps"
# PNG header: width and height, then bit depth and colour type (3: palette).
read -r width height depth type < <(od -An -tu1 -j16 -N10 "$icon" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8, $9, $10 }')
[ "$width x $height" = "32 x 32" ] || fail "the icon is $width x $height"
[ "$type" = 3 ] && [ "$depth" -le 4 ] || fail "the icon is not of 16 colours (depth $depth, type $type)"

# The manifest, uncompressed inside the executable: one dependency, on the
# themed common controls, any processor, any language.
[ "$(grep -a -o '<dependency>' "$exe" | wc -l)" = 1 ] || fail "the executable does not carry one manifest dependency"
grep -aq 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="\*" publicKeyToken="6595b64144ccf1df" language="\*"' "$exe" ||
    fail "the manifest's dependency is not on Common Controls 6.0.0.0"

# The tests' stand-ins for the desktop stay out of the program: its symbols
# name the layer's questions to the desktop, never the stand-ins' answers.
symbols=$(nm -C "$exe")
grep -q 'vcl::desktopFacts()' <<<"$symbols" || fail "the executable's symbols do not name the layer"
if grep -E 'vcl::testing|StandIns' <<<"$symbols"; then
    fail "the executable holds the tests' stand-ins"
fi

(cd "$build" && cpack -G DEB -B "$work/pack" >/dev/null)
deb=$(ls "$work"/pack/kvirdla_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kvirdla ./usr/share/applications/kvirdla.desktop ./usr/share/icons/hicolor/32x32/apps/kvirdla.png; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-comic-neue fonts-dejavu-core fonts-liberation2; do
    grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
# Every dependency is installed here, so the package installs on this system.
for package in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//; s/ //g'); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        fail "dependency $package is not installed"
done

dpkg-deb -x "$deb" "$work/root"
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/kvirdla" >/dev/null 2>&1 &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the packaged program did not keep running"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "install tree, manifest and package: all good"
