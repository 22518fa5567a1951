#!/usr/bin/env bash
# Runs a command on a desktop of its own: Xvfb on a free display at 96 dpi
# with openbox as the window manager (with the given configuration, if any),
# or with none, for a command that brings its own.
# Usage: on_desktop.sh [--openbox-config FILE | --no-window-manager] COMMAND...
set -euo pipefail
config=()
manager=openbox
if [ "${1:-}" = --openbox-config ]; then
    config=(--config-file "$2")
    shift 2
elif [ "${1:-}" = --no-window-manager ]; then
    manager=
    shift
fi
dir=$(mktemp -d)
cleanup() {
    # Not one of these may end the clean-up early: a server left running
    # holds the test's output open.
    kill ${wm:-} ${server:-} 2>/dev/null || true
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
# The desktop model's trace goes with the test's output.
export QT_LOGGING_RULES="vcl.desktop.debug=true"
# shellcheck source=openbox.sh
source "$(dirname "$0")/openbox.sh"
if [ -n "$manager" ]; then
    start_openbox "${config[@]}" || exit 1
fi
"$@"
