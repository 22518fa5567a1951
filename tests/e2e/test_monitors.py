"""The program's windows on the primary monitor of a two-monitor desktop.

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

import os
import subprocess

import pytest
from desktop import OPTIONS, QUESTION, THANKS, Failure
from harness import case_name
from wayland_session import SESSIONS, two_monitors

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
    # The entry: the program's one window on the task bar (the window of no
    # size titled after the executable; under GNOME Shell the question window).
    entry = session.wait_window(lambda w: mine(w) and not w.skip_taskbar, "the task-bar entry")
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



@pytest.mark.parametrize("layout", ["right", "left", "below", "scaled"])
def test_primary(session_name, layout, program, artifacts, tmp_path, request):
    # Scaled: a primary at 2 x right of a monitor of the same size at 1 x.
    monitors, primary = two_monitors("right", (3840, 2160), 2.0) if layout == "scaled" else two_monitors(layout)
    with SESSIONS[session_name](monitors, primary, artifacts) as session:
        path = os.path.join(artifacts or str(tmp_path), case_name(request.node) + ".log")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        log = open(path, "wb")
        request.node.program_log = path
        process = subprocess.Popen([program], env=session.environment("xwayland"), stdout=log, stderr=subprocess.STDOUT)
        try:
            on_primary(session, primary, process)
        finally:
            process.kill()
            process.wait()
            log.close()
