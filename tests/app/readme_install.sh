#!/usr/bin/env bash
# The install commands of README.md and docs/*.md, as written there: every
# fenced block whose info string is "sh install" runs line by line in a copy
# of the source tree of its own. A line that starts with sudo runs through a
# stand-in that changes nothing outside the copy: apt and apt-get simulate
# (apt still reads every package named and resolves its dependencies), and
# cmake --install installs under DESTDIR in the copy. Where a block installs
# with cmake and packs with CPack, the install tree must hold every file the
# package holds.
# Usage: readme_install.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(realpath -m "$2")
rm -rf "$work"
mkdir -p "$work/bin"
source "$(dirname "$0")/packaging.sh"

cat >"$work/bin/sudo" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
case "$1" in
apt | apt-get) exec "$1" --simulate "${@:2}" ;;
cmake) [ "${2:-}" = --install ] && DESTDIR=$README_DESTDIR exec "$@" ;;
esac
echo "readme_install: no stand-in for: sudo $*" >&2
exit 1
EOF
chmod +x "$work/bin/sudo"
export PATH=$work/bin:$PATH
# dpkg-buildpackage builds with as many jobs as DEB_BUILD_OPTIONS gives.
export DEB_BUILD_OPTIONS=parallel=2

# The blocks of one file, each as its lines, blocks ended by a line "%%".
blocks() {
    awk '/^```/ { if (inside) { print "%%"; inside = 0 } else if ($0 ~ /^```sh install *$/) inside = 1; next }
         inside && NF { print }' "$1"
}

ran=0 compared=0
for file in "$source_dir/README.md" "$source_dir"/docs/*.md; do
    [ -f "$file" ] || continue
    name=${file#"$source_dir"/}
    lines=()
    while IFS= read -r line; do
        if [ "$line" != %% ]; then
            lines+=("$line")
            continue
        fi
        ran=$((ran + 1))
        copy=$work/$ran
        copy_source "$source_dir" "$copy/source"
        export README_DESTDIR=$copy/destdir
        log=$copy/steps.log
        for command in "${lines[@]}"; do
            echo "\$ $command" >>"$log"
            (cd "$copy/source" && bash -c "$command") >>"$log" 2>&1 ||
                fail "$name, block $ran: '$command' failed: $(tail -n 20 "$log")"
        done
        deb=$copy/source/build/run/kvirdla_1.0_amd64.deb
        if [ -d "$README_DESTDIR" ] && [ -f "$deb" ]; then
            installed=$(cd "$README_DESTDIR/usr/local" && find . ! -type d | sed 's|^\./|usr/|' | sort)
            packed=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./\(.*[^/]\)$|\1|p' | sort)
            [ "$installed" = "$packed" ] ||
                fail "$name, block $ran: the install tree and the package differ: $(diff <(echo "$packed") <(echo "$installed"))"
            compared=$((compared + 1))
        fi
        echo "$name, block $ran: ${#lines[@]} commands passed"
        lines=()
    done < <(blocks "$file")
done
[ "$ran" -ge 2 ] || fail "found $ran blocks marked 'sh install' in README.md and docs/; README has two"
[ "$compared" -ge 1 ] || fail "no block both installs with cmake and packs with CPack"
echo "the $ran install blocks of README.md and docs/ work as written"
