#!/usr/bin/env bash
# The source package as a distribution's builder takes it, in a clean Debian
# 12 root: a minimal root made with debootstrap (kept in ROOT, untouched, for
# the next run; each run works in a copy of it), build-essential and the
# build dependencies debian/control declares (apt-get build-dep), then
# dpkg-buildpackage -us -uc as a user without privileges, lintian --pedantic
# on the .changes, and the package's own autopkgtest against the built
# package. Prints the time of each step and the root's size after it (apt's
# downloads dropped); the logs and what was built are kept in ROOT.last.
# Needs root, debootstrap
# (installed if missing) and the network; run by hand, not by the test suite:
#   sudo tests/app/clean_source_package.sh /var/tmp/bookworm-build
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
base=$(realpath -m "$1")
root=$base.run
kept=$base.last
source "$(dirname "$0")/packaging.sh"
[ "$(id -u)" = 0 ] || fail "needs root"
export DEBIAN_FRONTEND=noninteractive
started=$(date +%s)
step() {
    local now
    now=$(date +%s)
    in_root apt-get clean
    printf '%-44s %4d s  root %s\n' "$1" $((now - started)) "$(du -sh --exclude=proc --exclude=dev "$root" 2>/dev/null | cut -f1)"
    started=$now
}

if [ ! -f "$base/etc/debian_version" ]; then
    command -v debootstrap >/dev/null || apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
    rm -rf "$base"
    debootstrap --variant=minbase bookworm "$base" >/dev/null
fi
rm -rf "$root"
cp -a "$base" "$root"

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}"; done
    rm -rf "$kept"
    mkdir -p "$kept"
    cp -a "$root"/build/*.log "$root"/build/kvirdla[_-]* "$root"/build/autopkgtest "$kept"/ 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
as_builder() { in_root setpriv --reuid=builder --regid=builder --init-groups env HOME=/build "$@"; }
step "minimal root (debootstrap, or a copy)"

# The source tree as a checkout holds it, owned by the builder.
in_root useradd --home-dir /build --create-home builder
copy_source "$source_dir" "$root/build/kvirdla"
in_root chown -R builder:builder /build
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends build-essential >"$root/build/apt.log" 2>&1 ||
    fail "apt does not install build-essential: $(tail -n 20 "$root/build/apt.log")"
step "build-essential"
in_root sh -c 'cd /build/kvirdla && apt-get build-dep -y -qq --no-install-recommends ./' >"$root/build/apt.log" 2>&1 ||
    fail "apt does not install the build dependencies: $(tail -n 20 "$root/build/apt.log")"
step "build dependencies (apt-get build-dep)"

as_builder sh -c 'cd /build/kvirdla && dpkg-buildpackage -us -uc -j2' >"$root/build/build.log" 2>&1 ||
    fail "dpkg-buildpackage: $(tail -n 30 "$root/build/build.log")"
step "dpkg-buildpackage -us -uc"
(cd "$root/build" && du -h kvirdla_1.0.tar.xz kvirdla_1.0_amd64.deb kvirdla-dbgsym_1.0_amd64.deb)

in_root apt-get install -y -qq --no-install-recommends lintian >"$root/build/apt.log" 2>&1 ||
    fail "apt does not install lintian: $(tail -n 20 "$root/build/apt.log")"
findings=$(as_builder lintian --pedantic --display-info --display-experimental /build/kvirdla_1.0_amd64.changes) ||
    fail "lintian: $findings"
[ -z "$findings" ] || fail "lintian finds: $findings"
step "lintian --pedantic (installed and run)"

in_root apt-get install -y -qq --no-install-recommends autopkgtest >"$root/build/apt.log" 2>&1 ||
    fail "apt does not install autopkgtest: $(tail -n 20 "$root/build/apt.log")"
in_root sh -c 'cd /build && autopkgtest --output-dir /build/autopkgtest kvirdla_1.0_amd64.deb kvirdla/ -- null' \
    >"$root/build/autopkgtest.log" 2>&1 || fail "autopkgtest: $(tail -n 40 "$root/build/autopkgtest.log")"
cat "$root/build/autopkgtest/summary"
step "autopkgtest (installed and run)"
echo "a clean Debian 12 builds the source package, lintian finds nothing, and its autopkgtest passes"
