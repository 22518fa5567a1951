"""The headless Wayland sessions themselves (wayland_session.py): each starts
with two monitors and the primary where asked, which the compositor and
XWayland both report, and the compositor sees an X client's window where
the client put it."""

import subprocess

import pytest
from desktop import Failure
from wayland_session import SESSIONS, two_monitors


@pytest.mark.parametrize("primary_at", ["right", "left", "below"])
def test_session_starts_as_asked(session_name, primary_at, artifacts):
    monitors, primary = two_monitors(primary_at)
    with SESSIONS[session_name](monitors, primary, artifacts) as session:
        wanted = sorted(((m.x, m.y, m.width, m.height), i == primary) for i, m in enumerate(monitors))
        if sorted(session.monitors()) != wanted or sorted(session.xrandr_monitors()) != wanted:
            raise Failure("monitors %s, XWayland's %s" % (session.monitors(), session.xrandr_monitors()))
        xev = subprocess.Popen(["xev", "-name", "kvirdla-probe", "-geometry", "300x200+100+100"], env=session.environment("xwayland"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = session.wait_window(lambda w: w.title == "kvirdla-probe" and w.focused, "the probe's window, focused")
            if window.frame[:2] != (100, 100) or window.monitor != session.monitor_index((0, 0)) or not window.x11:
                raise Failure("the probe's window: %s" % (window,))
        finally:
            xev.kill()
            xev.wait()
