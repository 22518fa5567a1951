"""The program at the edges of its display.

The X server goes away under the running program (ended as at a log-out, or
killed as in a crash): the program ends with exit code 1, by no signal, and
writes one line naming the display, whichever of Qt's connection and Xlib's
finds the loss first. No display at start:
exit code 1 and one line that names the display. A Wayland session with
XWayland (weston, headless): the program takes X11, its windows on the X
display, the question window where the compositor shows it at its place.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile

import pytest
from desktop import QUESTION, Failure, XServer, start_xvfb, wait_until

# Where the question window's frame was designed to stand.
FORM1_PLACE = (326, 237)


class Scratch:
    """A home of its own for one case: runtime directory, logs."""

    def __enter__(self):
        self.home = tempfile.mkdtemp(prefix="kvirdla-edges-")
        self.runtime = os.path.join(self.home, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.processes = []
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
        shutil.rmtree(self.home, ignore_errors=True)
        return False

    def env(self, **values):
        """The environment of a desktop session: no platform chosen, no
        Wayland, no session bus, unless `values` say otherwise."""
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"):
            env.pop(name, None)
        env.update(XDG_RUNTIME_DIR=self.runtime, HOME=self.home, LC_ALL="C.UTF-8", DBUS_SESSION_BUS_ADDRESS="disabled:")
        env.update(values)
        return env

    def start(self, command, env, log_name):
        log = open(os.path.join(self.home, log_name), "wb")
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=log)
        self.processes.append(process)
        return process

    def log(self, name):
        with open(os.path.join(self.home, name), "rb") as log:
            return log.read().decode(errors="replace")


def question_window(env, program, log):
    """The program's question window on the X display of env, once viewable."""
    server = XServer(env["DISPLAY"])
    try:

        def found():
            if program.poll() is not None:
                raise Failure("the program ended with exit code %s, writing: %s" % (program.returncode, " | ".join(log().splitlines())))
            for window in server.tree():
                if server.property(window, "_NET_WM_PID") == [program.pid] and server.text(window) == QUESTION:
                    geometry = server.geometry(window)
                    if geometry and geometry[1] == "IsViewable":
                        return window
            return None

        return wait_until(found, "the question window on the X display", 30)
    finally:
        server.close()


def ended(program, what):
    try:
        code = program.wait(30)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end " + what) from None
    if code < 0:
        raise Failure("the program died of %s %s" % (signal.Signals(-code).name, what))
    if code != 1:
        raise Failure("the program ended with exit code %d %s" % (code, what))


@pytest.mark.parametrize("ending", [signal.SIGTERM, signal.SIGKILL], ids=["ended", "killed"])
def test_lost_display(ending, program):
    """The X server ends under the running program (ended as at a log-out,
    or killed as in a crash)."""
    with Scratch() as scratch:
        xvfb, display = start_xvfb(open(os.path.join(scratch.home, "xvfb.log"), "wb"))
        scratch.processes.append(xvfb)
        env = scratch.env(DISPLAY=display)
        run = scratch.start([program], env, "program.log")
        question_window(env, run, lambda: scratch.log("program.log"))
        xvfb.send_signal(ending)
        xvfb.wait(30)
        ended(run, "after its X server went away")
        written = scratch.log("program.log")
        expected = 'kvirdla: lost the connection to display "%s"\n' % display
        if written != expected:
            raise Failure("the program wrote %r instead of %r" % (written, expected))


def free_display():
    """A display number that no X server serves."""
    for number in range(150, 1000):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    raise Failure("no free display number")


def test_no_display(program):
    """DISPLAY names a display nobody serves; no Wayland, no platform chosen."""
    with Scratch() as scratch:
        display = free_display()
        run = scratch.start([program], scratch.env(DISPLAY=display), "program.log")
        ended(run, "without a display")
        lines = [line for line in scratch.log("program.log").splitlines() if line.strip()]
        if len(lines) != 1 or display not in lines[0]:
            raise Failure("the program wrote %d lines instead of one naming %s: %s" % (len(lines), display, " | ".join(lines)))


def compositor_position(env, title):
    """Where weston shows the window of that title: the top-left corner of
    its view, frame and shadow included, from weston's scene graph."""
    graph = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True, timeout=10).stdout.decode(errors="replace")
    match = re.search(r"top-level window '%s'.*\n\s*position: \((-?\d+), (-?\d+)\)" % re.escape(title), graph)
    return match and (int(match.group(1)), int(match.group(2)))


def test_wayland_session_takes_x11(program):
    """WAYLAND_DISPLAY and an XWayland DISPLAY both set: the windows are on
    the X display, and the compositor shows the question window at its
    place. weston 10 leaves its X frame windows at 0, 0 whatever it shows,
    so the place is read from the compositor's scene graph."""
    for tool in ("weston", "Xwayland", "weston-debug"):
        if not shutil.which(tool):
            raise Failure(tool + " is missing: run scripts/setup")
    with Scratch() as scratch:
        socket = "kvirdla-%d" % os.getpid()
        weston_env = scratch.env()
        weston = scratch.start(
            ["weston", "--backend=headless-backend.so", "--xwayland", "--debug", "--socket=" + socket, "--width=1280", "--height=1024", "--idle-time=0"],
            weston_env,
            "weston.log",
        )

        def x_display():
            if weston.poll() is not None:
                raise Failure("weston ended with exit code %s: %s" % (weston.returncode, scratch.log("weston.log")[-500:]))
            match = re.search(r"xserver listening on display (:\d+)", scratch.log("weston.log"))
            return match and match.group(1)

        display = wait_until(x_display, "weston's XWayland display", 30)
        env = scratch.env(DISPLAY=display, WAYLAND_DISPLAY=socket, XDG_SESSION_TYPE="wayland")
        run = scratch.start([program], env, "program.log")
        question_window(env, run, lambda: scratch.log("program.log"))
        left, top = wait_until(lambda: compositor_position(env, QUESTION), "weston to show the question window", 30)
        # The view starts with weston's shadow, a few tens of pixels out from
        # the frame.
        if not (FORM1_PLACE[0] - 48 <= left <= FORM1_PLACE[0] and FORM1_PLACE[1] - 48 <= top <= FORM1_PLACE[1]):
            raise Failure("weston shows the question window's view at %d, %d; its frame belongs at %d, %d" % (left, top, *FORM1_PLACE))
