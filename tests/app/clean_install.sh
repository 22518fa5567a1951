#!/usr/bin/env bash
# Installs the Debian package with apt on a clean Debian 12 (a minimal root
# made with debootstrap, kept in ROOT for the next run), starts the installed
# program there on an X server of this machine, checks that its question
# window comes up, and purges the package again. Needs root, debootstrap and
# the network; run by hand, not by the test suite:
#   sudo tests/app/clean_install.sh build/run/kvirdla_1.0_amd64.deb /var/tmp/bookworm
set -euo pipefail
deb=$(realpath "$1")
root=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" = 0 ] || fail "needs root"
if [ ! -f "$root/etc/debian_version" ]; then
    debootstrap --variant=minbase bookworm "$root" >/dev/null
fi

work=$(mktemp -d)
server=
mounted=()
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null || true
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}"; done
    rm -rf "$work" "$root/tmp/kvirdla.deb"
}
trap cleanup EXIT
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")

cp "$deb" "$root/tmp/kvirdla.deb"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq
in_root apt-get install -y -qq /tmp/kvirdla.deb >"$work/apt.log" 2>&1 || fail "apt does not install the package: $(cat "$work/apt.log")"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=":$(cat "$work/display")"
export LC_ALL=C.UTF-8  # xdotool reads the title in the locale's encoding
in_root DISPLAY="$display" LANG=C.UTF-8 XDG_RUNTIME_DIR=/tmp kvirdla >"$work/program.log" 2>&1 &
program=$!
window=
for _ in $(seq 200); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Učím se dobře\?$' 2>/dev/null | head -n 1) &&
        [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "the program shows no question window: $(cat "$work/program.log")"
# The program runs inside the root: end it through the X server, by its id.
pid=$(DISPLAY=$display xdotool getwindowpid "$window")
kill "$pid"
wait "$program" 2>/dev/null || true

in_root apt-get purge -y -qq kvirdla >"$work/apt.log" 2>&1 || fail "apt does not remove the package: $(cat "$work/apt.log")"
echo "a clean Debian 12 installs the package with apt, runs it and removes it"
