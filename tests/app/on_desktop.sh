#!/usr/bin/env bash
# Runs a command on a desktop of its own: Xvfb on a free display with openbox
# as the window manager (with the given configuration, if any).
# Usage: on_desktop.sh [--openbox-config FILE] COMMAND...
set -euo pipefail
config=()
if [ "${1:-}" = --openbox-config ]; then
    config=(--config-file "$2")
    shift 2
fi
dir=$(mktemp -d)
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$dir/display")"
export QT_QPA_PLATFORM=xcb
openbox "${config[@]}" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
done
"$@"
