#!/usr/bin/env python3
"""The close guard's speed under each window manager, beside the bare window.

   bench/guard.py [--trace TRACE] PROGRAM BARE PROBE RUNS WM...

On a desktop of its own per manager (Xvfb and the manager, as the end-to-end
cases start them), the bare window is minimised by a pager's WM_CHANGE_STATE
and restored by _NET_ACTIVE_WINDOW, RUNS times; then the program, by the
manager's close request on the question window and the activation of its
task-bar entry, RUNS times with the question window alone and RUNS times
with the options window open too (`kvirdla_probe cycle` times each from the
server's events). Prints a table with a row per manager: the medians, in ms,
of the bare window's minimise and restore, the question window's close and
restore, and both windows' close and restore, against the targets; a
restore in which a window came back mapped and was never painted (another
window covered it whole) is counted and fails the target. With --trace,
records one cycle of each through TRACE (kvirdla_trace) and prints the
records instead.
"""

import os
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import e2e  # noqa: E402
from desktop import Desktop, Program, wait_until  # noqa: E402

# The managers that keep a minimised window mapped: there a window is off
# the screen once its WM_STATE reads Iconic.
KEEP_MAPPED = {"mutter", "metacity"}
# mutter minimises no window whose frame offers no minimise, the bare
# window's as the question window's: there the bare window offers one.
MINIMISE_BUTTON = {"mutter"}


TRACER = None  # kvirdla_trace, to record one cycle instead of timing RUNS


def cycle(desktop, probe, kind, runs, pid):
    """The medians of the close and of the restore, and how many restores
    left a window off the screen."""
    how = "iconic" if desktop.wm.name in KEEP_MAPPED else "unmap"
    if TRACER:
        print("== %s under %s" % (kind, desktop.wm.name), flush=True)
        subprocess.run([TRACER, "0.3", probe, "cycle", kind, how, "1", str(pid)], env=desktop.env, timeout=600)
        return [0.0, 0.0, 0]
    result = subprocess.run([probe, "cycle", kind, how, str(runs), str(pid)], env=desktop.env, capture_output=True, text=True, timeout=600)
    sys.stderr.write(result.stderr)
    rows = [[float(v) for v in line.split()] for line in result.stdout.splitlines()]
    if result.returncode != 0 or len(rows) != runs:
        raise RuntimeError("kvirdla_probe cycle %s failed under %s" % (kind, desktop.wm.name))
    back = [r[1] for r in rows if r[1] >= 0]
    return [statistics.median(r[0] for r in rows), statistics.median(back) if back else float("nan"), runs - len(back)]


def measure(wm, program, bare, probe, runs):
    with Desktop(wm=wm) as desktop:
        desktop.env.pop("QT_LOGGING_RULES")  # the model's trace costs time the bare window does not pay
        plain = Program(desktop, [bare] + (["--minimize-button"] if wm in MINIMISE_BUTTON else []))
        try:
            window = plain.find_window("^Form1$")
            desktop.activate(window)
            wait_until(lambda: desktop.active_window() == window, "the bare window to have the keyboard")
            figures = cycle(desktop, probe, "bare", runs, plain.pid)
        finally:
            plain.stop()
        e2e.ARTIFACTS = None
        with e2e.Session(desktop, [program]) as session:
            figures += cycle(desktop, probe, "program", runs, session.program.pid)
            desktop.key("space")  # the question window's focus is on ano
            session.answered()
            session.form1.click("moznosti")
            session.options()
            figures += cycle(desktop, probe, "program", runs, session.program.pid)
    return figures


def ms(value):
    return "%.1f" % value if value == value else "—"


def row(wm, figures):
    """One manager's row of the table: the figures and whether the targets
    hold (close at most the bare window's minimise, restore with both
    windows within 16 ms of the bare window's restore, every window back)."""
    bare_off, bare_back, _, one_off, one_back, one_lost, both_off, both_back, both_lost = figures
    close_holds = max(one_off, both_off) <= bare_off
    restore_holds = both_back <= bare_back + 16 and one_lost == 0 and both_lost == 0
    lost = "" if one_lost + both_lost == 0 else " (%d + %d restores left a window covered)" % (one_lost, both_lost)
    off = "unmapped" if wm not in KEEP_MAPPED else "WM_STATE Iconic"
    return "| %s (%s) | %s | %s | %s | %s | %s | %s | %s | %s%s |" % (
        wm, off, ms(bare_off), ms(one_off), ms(both_off), "yes" if close_holds else "NO",
        ms(bare_back), ms(one_back), ms(both_back), "yes" if restore_holds else "NO", lost)


HEADER = """| manager (off the screen) | bare Qt: minimise, ms | close, question window, ms | close, both windows, ms | close ≤ bare minimise | bare Qt: restore, ms | restore, question window, ms | restore, both windows, ms | restore, both ≤ bare + 16 ms |
|---|---|---|---|---|---|---|---|---|"""


def main():
    global TRACER
    if sys.argv[1] == "--trace":
        TRACER = os.path.abspath(sys.argv.pop(2))
        sys.argv.pop(1)
    program, bare, probe, runs, *wms = sys.argv[1:]
    if not TRACER:
        print(HEADER, flush=True)
    for wm in wms:
        figures = measure(wm, os.path.abspath(program), os.path.abspath(bare), os.path.abspath(probe), int(runs))
        if not TRACER:
            print(row(wm, figures), flush=True)


if __name__ == "__main__":
    main()
