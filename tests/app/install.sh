#!/usr/bin/env bash
# Installs the build into a scratch tree and checks what a desktop finds there
# (executable, desktop entry, AppStream data, icons, man page, licence and
# changelog) and that the executable carries its manifest and its icon; then
# packs the Debian package, has lintian and the validators pass it, installs
# it with dpkg into a throw-away root against this system's package database,
# starts the installed program on an X server of its own and removes it again.
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/packaging.sh"
id=cz.kvirdla.kvirdla

# Width and height from a PNG's header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# Everything a desktop looks for, below the prefix $1.
check_tree() {
    local usr=$1
    [ -x "$usr/bin/kvirdla" ] || fail "no executable at bin/kvirdla"
    local entry=$usr/share/applications/$id.desktop
    [ -f "$entry" ] || fail "no desktop entry $id.desktop at share/applications"
    for line in '[Desktop Entry]' 'Type=Application' 'Exec=kvirdla' 'Icon=kvirdla' 'Terminal=false' \
        'StartupWMClass=kvirdla'; do
        grep -qxF "$line" "$entry" || fail "the desktop entry lacks '$line'"
    done
    local metainfo=$usr/share/metainfo/$id.metainfo.xml
    [ -f "$metainfo" ] || fail "no AppStream data $id.metainfo.xml at share/metainfo"
    grep -qF "<id>$id</id>" "$metainfo" || fail "the AppStream id is not $id"
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream data does not launch $id.desktop"
    grep -qF '<project_license>MIT</project_license>' "$metainfo" || fail "the AppStream data names no MIT licence"
    grep -qF '<summary xml:lang="cs">' "$metainfo" || fail "the AppStream data has no Czech summary"

    local icons=$usr/share/icons/hicolor
    grep -q '<svg' "$icons/scalable/apps/kvirdla.svg" 2>/dev/null || fail "no scalable icon"
    for size in 16 24 32 48 64 128 256; do
        local icon=$icons/${size}x$size/apps/kvirdla.png
        [ -f "$icon" ] || fail "no $size x $size icon"
        [ "$(png_size "$icon")" = "${size}x$size" ] || fail "the $size x $size icon is $(png_size "$icon")"
    done

    # Compressed at best, without a name or a time in the gzip header, and
    # the man page reads without a complaint from man.
    local man=$usr/share/man/man1/kvirdla.1.gz changelog=$usr/share/doc/kvirdla/changelog.gz
    for gz in "$man" "$changelog"; do
        [ -f "$gz" ] || fail "no ${gz#"$usr"/}"
        [ "$(od -An -tu1 -j3 -N5 "$gz" | tr -s ' ')" = " 0 0 0 0 0" ] ||
            fail "${gz#"$usr"/} carries a name or a time"
    done
    local page warnings
    page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man" 2>"$work/man-warnings")
    warnings=$(cat "$work/man-warnings")
    [ -z "$warnings" ] || fail "man warns about the page: $warnings"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES 'EXIT STATUS'; do
        grep -qx "$section" <<<"$page" || fail "the man page has no $section"
    done
    for variable in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
        QT_SCALE_FACTOR_ROUNDING_POLICY; do
        grep -qx " *$variable" <<<"$page" || fail "the man page does not explain $variable"
    done
    zcat "$changelog" | head -n 1 | grep -q '^kvirdla (1.0) ' || fail "the changelog does not start with kvirdla (1.0)"
    grep -qx 'License: MIT' "$usr/share/doc/kvirdla/copyright" || fail "the copyright file names no MIT licence"
}

cmake --install "$build" --prefix "$work/usr" >/dev/null
check_tree "$work/usr"
exe=$work/usr/bin/kvirdla

# The manifest, uncompressed inside the executable: one dependency, on the
# themed common controls, any processor, any language.
[ "$(grep -a -o '<dependency>' "$exe" | wc -l)" = 1 ] || fail "the executable does not carry one manifest dependency"
grep -aq 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="\*" publicKeyToken="6595b64144ccf1df" language="\*"' "$exe" ||
    fail "the manifest's dependency is not on Common Controls 6.0.0.0"
# The executable's own icon, uncompressed too: 32 x 32 in at most 16 colours.
LC_ALL=C awk '/\/\* XPM \*\//{ on = 1; sub(/.*\/\* XPM \*\//, "/* XPM */") } on { print } on && /^};/ { exit }' \
    "$exe" >"$work/icon.xpm"
read -r width height colours < <(convert "$work/icon.xpm" -format '%w %h %k\n' info: 2>/dev/null) ||
    fail "the executable carries no icon"
[ "$width x $height" = "32 x 32" ] || fail "the executable's icon is $width x $height"
[ "$colours" -le 16 ] || fail "the executable's icon has $colours colours"
# The installed PNGs are the SVG rendered at their sizes, and at 32 x 32 it
# is the executable's picture (a mirrored one is 0.33 off, a blank one 0.78).
icons=$work/usr/share/icons/hicolor
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$icons/scalable/apps/kvirdla.svg" -o "$work/rendered.png"
    differing=$(compare -metric AE -fuzz 2% "$work/rendered.png" "$icons/${size}x$size/apps/kvirdla.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "the $size x $size icon is not the SVG rendered ($differing pixels differ)"
done
distance=$(compare -metric RMSE "$icons/32x32/apps/kvirdla.png" "$work/icon.xpm" null: 2>&1 | sed 's/.*(\(.*\))/\1/') || true
awk -v d="$distance" 'BEGIN { exit !(d < 0.2) }' || fail "the icon is not the executable's picture (RMSE $distance)"

desktop-file-validate "$work/usr/share/applications/$id.desktop" || fail "desktop-file-validate rejects the entry"
appstream=$(appstreamcli validate --pedantic --no-net "$work/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli rejects the AppStream data: $appstream"
! grep -qE '^[EWIP]: ' <<<"$appstream" || fail "appstreamcli has remarks: $appstream"

# The tests' stand-ins for the desktop stay out of the program: its symbols
# name the layer's questions to the desktop, never the stand-ins' answers.
symbols=$(nm -C "$exe")
grep -q 'vcl::desktopFacts()' <<<"$symbols" || fail "the executable's symbols do not name the layer"
if grep -E 'vcl::testing|StandIns' <<<"$symbols"; then
    fail "the executable holds the tests' stand-ins"
fi

(cd "$build" && cpack -G DEB -B "$work/pack" >/dev/null)
deb=$(ls "$work"/pack/kvirdla_*.deb)
# Its findings go to stdout; its notes (such as on running as root) to stderr.
lintian --fail-on none --pedantic --info "$deb" >"$work/lintian" 2>"$work/lintian.log" ||
    fail "lintian did not run: $(cat "$work/lintian.log")"
! grep -E '^[EW]: ' "$work/lintian" || fail "lintian finds errors or warnings"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-comic-neue fonts-dejavu-core fonts-liberation2; do
    grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
! dpkg-deb -c "$deb" | grep -Ev '^[^ ]+ root/root ' || fail "the package holds files not owned by root"

# Installed with dpkg into a throw-away root, against a copy of this system's
# package database: dpkg checks the dependencies and the files against what
# is really installed, and touches nothing outside $work.
root=$work/root admin=$work/dpkg
mkdir -p "$root" "$admin/info" "$admin/updates" "$admin/triggers"
cp /var/lib/dpkg/status "$admin/"
cp /var/lib/dpkg/info/*.list "$admin/info/"
dpkg=(dpkg --admindir="$admin" --instdir="$root" --force-script-chrootless)
"${dpkg[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg does not install the package: $(cat "$work/dpkg.log")"
dpkg-query --admindir="$admin" -W -f='${Status}' kvirdla | grep -qx 'install ok installed' || fail "dpkg left the package unconfigured"
check_tree "$root/usr"
file "$root/usr/bin/kvirdla" | grep -q ', stripped' || fail "the installed executable is not stripped"
! readelf -d "$root/usr/bin/kvirdla" | grep -E 'RPATH|RUNPATH' || fail "the installed executable has a library search path"

# The installed program on an X server of its own: its question window comes
# up, and its window class is the one the desktop entry names. xdotool reads
# the title in the locale's encoding.
export LC_ALL=C.UTF-8
display_file=$work/display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    kill "$server" 2>/dev/null
    wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
[ -s "$display_file" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$display_file")"
QT_QPA_PLATFORM=xcb "$root/usr/bin/kvirdla" >"$work/program.log" 2>&1 &
program=$!
window=
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Učím se dobře\?$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || fail "the installed program ended: $(cat "$work/program.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "the installed program shows no question window"
xprop -id "$window" WM_CLASS | grep -qF '"kvirdla", "kvirdla"' ||
    fail "the window class is not the entry's StartupWMClass: $(xprop -id "$window" WM_CLASS)"
kill "$program"
wait "$program" 2>/dev/null || true
program=

"${dpkg[@]}" -P kvirdla >"$work/dpkg.log" 2>&1 || fail "dpkg does not remove the package: $(cat "$work/dpkg.log")"
left=$(find "$root" ! -type d)
[ -z "$left" ] || fail "removing the package leaves $left"
echo "install tree, manifest, icon and package: all good"
