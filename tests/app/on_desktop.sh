#!/usr/bin/env bash
# Runs a command on a desktop of its own: Xvfb on a free display at 96 dpi
# with openbox as the window manager (with the given configuration, if any).
# Usage: on_desktop.sh [--openbox-config FILE] COMMAND...
set -euo pipefail
config=()
if [ "${1:-}" = --openbox-config ]; then
    config=(--config-file "$2")
    shift 2
fi
dir=$(mktemp -d)
cleanup() {
    # Not one of these may end the clean-up early: a server left running
    # holds the test's output open.
    kill ${probe:-} ${wm:-} ${server:-} 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
# Waits for a condition up to a minute: a busy machine takes its time.
wait_for() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    echo "on_desktop.sh: timed out waiting for: $*" >&2
    exit 1
}
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$dir/display" 2>/dev/null &
server=$!
wait_for grep -q '[0-9]' "$dir/display"
export DISPLAY=":$(cat "$dir/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$dir"
# openbox now and then gives up on a display that has just come up ("Failed
# to open the display"): start it again until it holds the screen (its check
# window on the root).
claimed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 5); do
    openbox --sm-disable "${config[@]}" >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 600); do
        claimed && break 2
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=
done
[ -n "${wm:-}" ] || { echo "on_desktop.sh: openbox did not start" >&2; exit 1; }
# openbox claims the screen before it manages windows, and a window mapped in
# between stays unmanaged: show a probe window (xev's), anew every 3 s, until
# openbox gives it its WM_STATE.
managed() {
    local w
    for w in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Event Tester".*/\1/p'); do
        xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state: Normal' && return 0
    done
    return 1
}
for _ in $(seq 20); do
    xev -geometry 10x10+0+0 >/dev/null 2>&1 &
    probe=$!
    for _ in $(seq 30); do
        managed && break 2
        sleep 0.1
    done
    kill "$probe"
    wait "$probe" 2>/dev/null || true
    probe=
done
[ -n "${probe:-}" ] || { echo "on_desktop.sh: openbox manages no window" >&2; exit 1; }
kill "$probe"
wait "$probe" 2>/dev/null || true
"$@"
