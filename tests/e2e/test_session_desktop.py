"""The close guard in the Wayland sessions people log into, by the compositor's own routes.

GNOME Shell and KWin, headless (wayland_session.py), with the program on
XWayland as the session starts it ("xwayland") and on Wayland itself
("wayland", as in a session without XWayland). Every close request, by the
compositor's Alt+F4, its close box and (GNOME's) window menu, from the first
one after start and at a quick pace, takes all of the program off the
screen; the dock and the switcher (Alt+Tab) bring back exactly the windows
that were shown, with the keyboard in the window the user was in; "Zavřít"
ends the run with exit code 0. What is checked is the compositor's own view
of the windows. Places and the X11 entry are not asked of a Wayland window.
A case a session gives no route for is skipped, with the reason.

    /usr/bin/python3 -m pytest tests/e2e/test_session_desktop.py --desktops kwin-wayland -k "wayland and zavrit" --count 5
"""

import json
import os
import subprocess
import time

import pytest
from desktop import OPTIONS, QUESTION, THANKS, Failure, wait_until
from harness import case_name
from wayland_session import SESSIONS


@pytest.fixture(scope="session", params=["xwayland", "wayland"])
def mode(request):
    return request.param


@pytest.fixture(scope="session")
def session(session_name, mode, artifacts):
    """The compositor, started once for every case in that mode."""
    with SESSIONS[session_name](artifacts=artifacts) as session:
        yield session


@pytest.fixture
def start(session, mode, program, artifacts, tmp_path, request):
    """Starts the program afresh in the session: a Run."""
    log = os.path.join(artifacts or str(tmp_path), case_name(request.node) + ".log")
    if artifacts:
        os.makedirs(artifacts, exist_ok=True)
    request.node.program_log = log
    return lambda: Run(session, mode, program, log)


class Run:
    """The program started in a session, with the compositor's view of it."""

    def __init__(self, session, mode, program, log):
        self.session = session
        self.mode = mode
        self.log = open(log, "wb")
        # The desktop model's trace, shown under a failed case.
        env = dict(session.environment(mode), QT_LOGGING_RULES="vcl.desktop.debug=true")
        self.process = subprocess.Popen([program], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            self.wait_on([QUESTION], QUESTION, "the start")
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.log.close()
        return False

    def mine(self):
        return [w for w in self.session.windows() if w.pid == self.process.pid]

    @staticmethod
    def is_form(w):
        return w.frame[2] > 1 and w.frame[3] > 1  # not the X11 entry window

    def window(self, title):
        return next(w for w in self.mine() if self.is_form(w) and w.title == title)

    def off_problem(self):
        windows = self.mine()
        shown = [w.title for w in windows if not w.minimized and self.is_form(w)]
        if shown:
            return "still on screen: %s" % shown
        if not any(w.minimized for w in windows):
            return "nothing of the program left in the dock"
        return None

    def on_problem(self, titles, focused):
        windows = self.mine()
        shown = sorted(w.title for w in windows if not w.minimized and self.is_form(w))
        if shown != sorted(titles):
            return "on screen: %s, not %s (the program's windows: %s)" % (
                shown, sorted(titles), ", ".join("%r %s%s" % (w.title, w.frame, " minimised" if w.minimized else "") for w in windows))
        if any(w.minimized for w in windows):
            return "still minimised: %s" % [w.title for w in windows if w.minimized]
        holder = [w.title for w in windows if w.focused]
        if focused is not None and holder != [focused]:
            return "the keyboard is in %s, not in %r" % (holder, focused)
        return None

    def _wait(self, problem, what):
        found = [None]

        def settled():
            if self.process.poll() is not None:
                raise Failure("the program ended with exit code %d after %s" % (self.process.returncode, what))
            found[0] = problem()
            return found[0] is None

        try:
            wait_until(settled, what, 15, 0.05)
        except Failure:
            raise Failure("after %s: %s" % (what, found[0])) from None

    def wait_off(self, what):
        self._wait(self.off_problem, what)

    def wait_on(self, titles, focused, what):
        self._wait(lambda: self.on_problem(titles, focused), what)

    def keys(self, *keys):
        """Keys for the program (xdotool's names)."""
        if self.mode == "xwayland":
            self.session.run("xdotool", "key", "--delay", "20", *keys, env=self.session.environment("xwayland"))
        elif hasattr(self.session, "keys"):
            for key in keys:
                self.session.keys(*key.split("+"))
        else:
            pytest.skip("no keyboard reaches a Wayland window in %s from outside" % self.session.name)

    def answer(self):
        self.keys("space")  # "Ano" has the focus
        self.wait_on([THANKS], THANKS, "the answer")

    def open_options(self):
        self.keys("Tab", "Tab", "Tab", "space")  # Reset, Zavřít, Možnosti
        self.wait_on([THANKS, OPTIONS], OPTIONS, "Možnosti")


def restorers(session, run):
    """The dock and the switcher, in turn."""
    return [("the dock", lambda: session.dock(run.process.pid)), ("Alt+Tab", session.switcher)]


def test_close_routes(session, mode, start):
    """Each of the compositor's close requests, the first right after the
    start, takes the program off the screen; the dock and Alt+Tab bring it
    back with the keyboard."""
    routes = [("Alt+F4", lambda run: session.close_key()), ("the close box", lambda run: session.close_box(run.window(run.title)))]
    if hasattr(session, "menu_close"):
        routes.append(("the window menu's Close", lambda run: session.menu_close()))
    with start() as run:
        run.title = QUESTION
        back = restorers(session, run)
        for turn, (what, close) in enumerate(routes * 2):
            close(run)
            run.wait_off(what)
            how, restore = back[turn % 2]
            restore()
            run.wait_on([QUESTION], QUESTION, "%s after %s" % (how, what))


def test_quick_cycles(session, mode, start):
    """Five close/restore cycles at half a second, Alt+F4 first after start."""
    with start() as run:
        back = restorers(session, run)
        for turn in range(5):
            session.close_key()
            run.wait_off("Alt+F4, cycle %d" % (turn + 1))
            time.sleep(0.5)  # the user's pace, not a wait for an effect
            back[turn % 2][1]()
            run.wait_on([QUESTION], QUESTION, "%s, cycle %d" % (back[turn % 2][0], turn + 1))
            time.sleep(0.5)


def test_both_windows(session, mode, start):
    """With the options window open, a close in the question window takes
    both off the screen; the restore brings both back, the keyboard in the
    question window, where the user was."""
    with start() as run:
        run.answer()
        run.open_options()
        run.title = THANKS
        back = restorers(session, run)
        routes = [("Alt+F4", session.close_key), ("the close box", lambda: session.close_box(run.window(THANKS)))]
        for turn in range(4):
            # The user goes back to the question window (its frame clicked).
            _activate(session, run, THANKS)
            run.wait_on([THANKS, OPTIONS], THANKS, "a click on the question window")
            what, close = routes[turn % 2]
            close()
            run.wait_off("%s with the options window open" % what)
            how, restore = back[turn % 2]
            restore()
            run.wait_on([THANKS, OPTIONS], THANKS, "%s after %s with the options window open" % (how, what))


def _activate(session, run, title):
    """The user clicks into a window, on its background near the bottom (a
    click on a title bar Qt draws starts a move, which a press and release
    quicker than the program's move request leaves hanging in mutter)."""
    w = run.window(title)
    if hasattr(session, "click"):
        session.wait_drawn(w)
        session.click(w.frame[0] + w.frame[2] // 2, w.frame[1] + w.frame[3] - 30)
    else:
        session.script("workspace.clientList().filter(function (c) { return c.pid === %d && c.caption === %s; })"
                       ".forEach(function (c) { workspace.activeClient = c; }); reply(true);" % (run.process.pid, json.dumps(title)))


def test_frame_minimise(session, mode, start):
    """GNOME Shell, on Wayland: Qt draws the frame, and its minimise button
    takes all of the program off the screen, as a close does."""
    if mode != "wayland" or not hasattr(session, "click"):
        pytest.skip("the frame is the compositor's, whose minimise is not the program's to see")
    with start() as run:
        run.answer()
        run.open_options()
        back = restorers(session, run)
        for turn in range(2):
            _activate(session, run, THANKS)
            run.wait_on([THANKS, OPTIONS], THANKS, "a click on the question window")
            question = run.window(THANKS)
            session.wait_drawn(question)
            x, y, w, _ = question.frame
            session.click(x + w - 63, y + 15)  # the button left of maximise and close
            run.wait_off("the frame's minimise, turn %d" % (turn + 1))
            back[turn % 2][1]()
            run.wait_on([THANKS, OPTIONS], THANKS, "%s after the frame's minimise" % back[turn % 2][0])


def test_frame_maximise(session, mode, start):
    """GNOME Shell, on Wayland: the maximise button Qt 6.4 draws in its frame
    whatever the window's flags changes nothing: the question window keeps
    its size, through a close and a restore after it."""
    if mode != "wayland" or not hasattr(session, "click"):
        pytest.skip("the frame is the compositor's, which offers no maximise for a window of a fixed size")
    with start() as run:
        question = run.window(QUESTION)
        session.wait_drawn(question)
        x, y, w, _ = question.frame
        session.click(x + w - 40, y + 15)  # the button between minimise and close
        # Whether the shell takes the close before or after the program's
        # maximise request, the size read after the restore has seen both.
        session.close_key()
        run.wait_off("Alt+F4 after the frame's maximise")
        session.dock(run.process.pid)
        run.wait_on([QUESTION], QUESTION, "the dock after the frame's maximise")
        # Its place is the compositor's on Wayland; its size is the program's.
        if run.window(QUESTION).frame[2:] != question.frame[2:]:
            raise Failure("the frame's maximise took the question window from %s to %s" % (question.frame, run.window(QUESTION).frame))


def test_plain_unminimise(session, mode, start):
    """KWin: the close box, then a plain unminimise (a pager's, a script's):
    the question window is back, and the program with it: on X11 it takes
    the keyboard at once; on Wayland the user's click gives it, and the next
    close takes the program off the screen again."""
    if not hasattr(session, "unminimize"):
        pytest.skip("%s has no plain unminimise of its own" % session.name)
    with start() as run:
        for turn in range(3):
            session.close_box(run.window(QUESTION))
            run.wait_off("the close box, turn %d" % (turn + 1))
            session.unminimize(run.process.pid)
            what = "a plain unminimise, turn %d" % (turn + 1)
            if mode == "xwayland":
                run.wait_on([QUESTION], QUESTION, what)
                continue
            # KWin on Wayland says nothing to a window it unminimises without
            # an activation (no configure, no focus, no output enter; frame
            # callbacks come to a minimised window as well), so the window
            # is back without the keyboard until the user clicks into it.
            run.wait_on([QUESTION], None, what)
            _activate(session, run, QUESTION)
            run.wait_on([QUESTION], QUESTION, "a click after %s" % what)


def test_zavrit(session, mode, start):
    """"Zavřít" ends the run with exit code 0, the options window open."""
    with start() as run:
        run.answer()
        run.open_options()
        _activate(session, run, THANKS)
        run.wait_on([THANKS, OPTIONS], THANKS, "a click on the question window")
        run.keys("Tab", "Tab", "space")  # from Možnosti on to Reset, then Zavřít
        try:
            code = run.process.wait(15)
        except subprocess.TimeoutExpired:
            raise Failure("Zavřít did not end the run") from None
        if code != 0:
            raise Failure("the program ended with exit code %d" % code)
