# What the packaging tests share; sourced by them, not run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# copy_source SOURCE_DIR DEST: the source tree as a checkout holds it, without
# its git data and build trees.
copy_source() {
    mkdir -p "$2"
    tar -C "$1" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -C "$2" -xf -
}
