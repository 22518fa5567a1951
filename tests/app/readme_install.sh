#!/usr/bin/env bash
# The README's install steps, as written there, in a copy of the source tree:
# configure, build and install with the `run` presets, then pack with CPack.
# The install tree must hold every file the package holds.
# Usage: readme_install.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work/source"
source "$(dirname "$0")/packaging.sh"
copy_source "$source_dir" "$work/source"
cd "$work/source"

cmake --preset run >"$work/steps.log" 2>&1 || fail "cmake --preset run: $(tail -n 20 "$work/steps.log")"
cmake --build --preset run >>"$work/steps.log" 2>&1 || fail "cmake --build --preset run: $(tail -n 20 "$work/steps.log")"
cmake --install build/run --prefix "$work/usr" >>"$work/steps.log" 2>&1 ||
    fail "cmake --install build/run: $(tail -n 20 "$work/steps.log")"
(cd build/run && cpack) >>"$work/steps.log" 2>&1 || fail "cpack: $(tail -n 20 "$work/steps.log")"

deb=build/run/kvirdla_1.0_amd64.deb
[ -f "$deb" ] || fail "cpack made no $deb"
installed=$(cd "$work" && find usr ! -type d | sort)
packed=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./\(.*[^/]\)$|\1|p' | sort)
[ "$installed" = "$packed" ] || fail "the install tree and the package differ: $(diff <(echo "$packed") <(echo "$installed"))"
echo "the README's steps install the $(wc -l <<<"$installed") files the package holds"
