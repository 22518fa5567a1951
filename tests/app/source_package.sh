#!/usr/bin/env bash
# The Debian source package in debian/, built as a distribution builds it
# (dpkg-buildpackage, source and binary) from a copy of the source tree on
# this machine: lintian --pedantic finds nothing on the .changes but what
# debian/ overrides with its reason, the source holds no build tree, and the
# binary package holds the files and the dependencies of the one CPack makes
# from the same build. tests/app/clean_source_package.sh does the same in a
# clean Debian 12 root and runs the package's autopkgtest there.
# Usage: source_package.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work/kvirdla"
source "$(dirname "$0")/packaging.sh"
copy_source "$source_dir" "$work/kvirdla"
# A build tree and Python's bytecode left in the copy must stay out of the
# source package.
mkdir -p "$work/kvirdla/build/run"
touch "$work/kvirdla/build/run/CMakeCache.txt"
mkdir -p "$work/kvirdla/tests/e2e/__pycache__"
touch "$work/kvirdla/tests/e2e/__pycache__/desktop.cpython-311.pyc"

cd "$work/kvirdla"
dpkg-buildpackage -us -uc -j2 >"$work/build.log" 2>&1 || fail "dpkg-buildpackage: $(tail -n 30 "$work/build.log")"
changes=$work/kvirdla_1.0_amd64.changes
deb=$work/kvirdla_1.0_amd64.deb
for made in "$changes" "$deb"; do
    [ -f "$made" ] || fail "dpkg-buildpackage made no $made"
done

# Its findings go to stdout; its notes (such as on running as root) to stderr.
lintian --pedantic --display-info --display-experimental "$changes" >"$work/lintian" 2>"$work/lintian.log" ||
    fail "lintian: $(cat "$work/lintian" "$work/lintian.log")"
[ ! -s "$work/lintian" ] || fail "lintian finds: $(cat "$work/lintian")"

! tar -tJf "$work/kvirdla_1.0.tar.xz" | grep -E '^[^/]+/(build|obj-|.*__pycache__)' || fail "the source package holds a build tree or bytecode"

# CPack's package from the same build tree, beside the one dh made.
(cd obj-* && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1 || fail "cpack: $(tail -n 20 "$work/cpack.log")"
files() { dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | grep -v '^\./usr/share/lintian/' | sort; }
cpack_deb=$(ls "$work"/cpack/kvirdla_*.deb)
[ "$(files "$deb")" = "$(files "$cpack_deb")" ] ||
    fail "the packages hold different files: $(diff <(files "$cpack_deb") <(files "$deb"))"
# The same fields; of the dependencies the same packages (the versions of
# the libraries are each tool's own reading of their symbols).
relations() { dpkg-deb -f "$1" "$2" | tr ',' '\n' | sed 's/^ *\([^ ]*\).*/\1/' | sort; }
for field in Depends Recommends; do
    [ "$(relations "$deb" $field)" = "$(relations "$cpack_deb" $field)" ] ||
        fail "the packages' $field differ: $(dpkg-deb -f "$deb" $field) against $(dpkg-deb -f "$cpack_deb" $field)"
done
for field in Section Priority Maintainer Description; do
    [ "$(dpkg-deb -f "$deb" $field)" = "$(dpkg-deb -f "$cpack_deb" $field)" ] ||
        fail "the packages' $field differ: $(diff <(dpkg-deb -f "$cpack_deb" $field) <(dpkg-deb -f "$deb" $field))"
done
echo "the source package builds, lintian finds nothing, and its package holds what CPack's holds"
