# Sourced by the scripts that run programs on a desktop of their own (Xvfb
# on $DISPLAY): start_openbox [OPENBOX OPTION...] starts openbox there and
# returns once it manages windows, with its process id in $wm; it returns 1,
# having said why, when it does not get that far.

# openbox now and then gives up on a display that has just come up ("Failed
# to open the display"): it is started again until it holds the screen (its
# check window on the root).
openbox_claimed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# openbox claims the screen before it manages windows, and a window mapped in
# between stays unmanaged (a program's first start then never shows): a probe
# window (xev's) is shown, anew every 3 s, until openbox gives it its WM_STATE.
openbox_manages() {
    local w
    for w in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Event Tester".*/\1/p'); do
        xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state: Normal' && return 0
    done
    return 1
}

start_openbox() {
    local probe managed=
    wm=
    for _ in $(seq 5); do
        openbox --sm-disable "$@" >/dev/null 2>&1 &
        wm=$!
        for _ in $(seq 600); do
            openbox_claimed && break 2
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.1
        done
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
        wm=
    done
    [ -n "$wm" ] || { echo "openbox did not start" >&2; return 1; }
    for _ in $(seq 20); do
        xev -geometry 10x10+0+0 >/dev/null 2>&1 &
        probe=$!
        for _ in $(seq 30); do
            openbox_manages && managed=yes && break
            sleep 0.1
        done
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        [ -n "$managed" ] && return 0
    done
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=
    echo "openbox manages no window" >&2
    return 1
}
