#!/usr/bin/env python3
"""The program's windows on the primary monitor of a two-monitor desktop.

Usage: monitors.py PROGRAM --session NAME [--artifacts DIR] [--repeat N] [CASE ...]

In a Wayland session (gnome-wayland, kwin-wayland: headless, with XWayland,
as the session starts the program) with two monitors of 1920 x 1080 and the
primary right of, left of or below the other (the other first in the
compositor's order), or two of 3840 x 2160 with the primary at 2 x right of
the other at 1 x: the question window's frame at its designed place
measured from the primary's corner in the primary's own pixels, on the
primary, the task-bar entry there too; the options window, opened from the
keyboard, at its own designed place there, and there again when it is shown
after hiding. What is checked is the compositor's own view of the windows.
"""

import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import OPTIONS, QUESTION, THANKS, Failure, report  # noqa: E402
from wayland_session import SESSIONS, two_monitors  # noqa: E402

PROGRAM = None
ARTIFACTS = None
# Where each window's frame was designed to stand, from the screen's corner.
FORM1_PLACE = (326, 237)
FORM2_PLACE = (533, 412)


def on_primary(session, primary, program):
    """The question window, the entry and the options window, each at its
    place measured from the primary's corner."""
    corner = (session.layout[primary].x, session.layout[primary].y)

    def mine(w):
        return w.pid == program.pid and w.x11

    # The designed place is in the primary's own pixels.
    units = session.units(primary)

    def placed(window, designed, what):
        wanted = (corner[0] + designed[0] / units, corner[1] + designed[1] / units)
        if any(abs(a - b) > 0.5 for a, b in zip(window.frame[:2], wanted)) or window.monitor != primary:
            raise Failure("%s's frame at %s on monitor %s, not at %s on the primary (%d)" % (what, window.frame[:2], window.monitor, wanted, primary))

    def key(*keys):
        session.run("xdotool", "key", "--delay", "20", *keys, env=session.environment("xwayland"))

    question = session.wait_window(lambda w: mine(w) and w.title == QUESTION and w.focused, "the question window, focused")
    placed(question, FORM1_PLACE, "the question window")
    # The entry: the one window of no size, titled after the executable.
    entry = session.wait_window(lambda w: mine(w) and w.frame[2:] == (1, 1), "the task-bar entry")
    if entry.monitor != primary:
        raise Failure("the task-bar entry is on monitor %s, not on the primary (%d)" % (entry.monitor, primary))

    key("space")  # "Ano" has the focus
    session.wait_window(lambda w: mine(w) and w.title == THANKS, "the thanks in the title")
    key("Tab", "Tab", "Tab", "space")  # Reset, Zavřít, Možnosti
    options = session.wait_window(lambda w: mine(w) and w.title == OPTIONS and w.focused, "the options window, focused")
    placed(options, FORM2_PLACE, "the options window")

    key("Escape")  # Storno hides it; Možnosti keeps the focus
    session.wait_windows(lambda ws: not any(mine(w) and w.title == OPTIONS for w in ws), "the options window to hide")
    session.wait_window(lambda w: mine(w) and w.title == THANKS and w.focused, "the question window, focused")
    key("space")
    options = session.wait_window(lambda w: mine(w) and w.title == OPTIONS and w.focused, "the options window again")
    placed(options, FORM2_PLACE, "the options window shown again")
    question = next(w for w in session.windows() if mine(w) and w.title == THANKS)
    placed(question, FORM1_PLACE, "the question window")


def case(session_name, primary_at, scaled=False):
    def run():
        # Scaled: a primary at 2 x right of a monitor of the same size at 1 x.
        monitors, primary = two_monitors(primary_at, (3840, 2160), 2.0) if scaled else two_monitors(primary_at)
        with SESSIONS[session_name](monitors, primary, ARTIFACTS) as session:
            log = open(os.path.join(session.home, "kvirdla.log"), "wb")
            program = subprocess.Popen([PROGRAM], env=session.environment("xwayland"), stdout=log, stderr=subprocess.STDOUT)
            try:
                on_primary(session, primary, program)
            finally:
                program.kill()
                program.wait()
                log.close()

    run.__name__ = "primary_" + ("scaled" if scaled else primary_at)
    return run


def main():
    global PROGRAM, ARTIFACTS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--session", required=True, choices=sorted(SESSIONS))
    parser.add_argument("--artifacts")
    parser.add_argument("--repeat", type=int, default=1, help="run every case this many times")
    parser.add_argument("cases", nargs="*", help="primary_right, primary_left, primary_below, primary_scaled")
    args = parser.parse_intermixed_args()
    PROGRAM, ARTIFACTS = os.path.abspath(args.program), args.artifacts
    cases = [case(args.session, at) for at in ("right", "left", "below")] + [case(args.session, "right", scaled=True)]
    chosen = [c for c in cases if not args.cases or c.__name__ in args.cases]
    failed = 0
    for _ in range(args.repeat):
        for run in chosen:
            if report(run.__name__, run) == "FAIL":
                failed += 1
    print("%d passed, %d failed" % (len(chosen) * args.repeat - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
