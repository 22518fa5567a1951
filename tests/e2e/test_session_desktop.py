"""The close guard in the Wayland sessions people log into, by the compositor's own routes.

GNOME Shell and KWin, headless (wayland_session.py), with the program on
XWayland as the session starts it ("xwayland") and on Wayland itself
("wayland", as in a session without XWayland). Every close request, by the
compositor's Alt+F4, its close box and (GNOME's) window menu, from the first
one after start and at a quick pace, takes all of the program off the
screen; the dock and the switcher (Alt+Tab) bring back exactly the windows
that were shown, with the keyboard in the window the user was in; "Zavřít"
ends the run with exit code 0. Every close right after every restore, in a
random order (--seed replays one); the overtaking orders made at will (the
compositor's restore in the same turn as the minimise, a restore and a close
in one step); the compositor's plain unminimise beside a plain Qt window
(bench/bare.cpp, --bare); GNOME's overview and switchers showing the
program as the plain window, on screen and minimised. What is checked is
the compositor's own view of the windows. Places and the X11 entry are not asked of a Wayland window.
A case a session gives no route for is skipped, with the reason.

    /usr/bin/python3 -m pytest tests/e2e/test_session_desktop.py --desktops kwin-wayland -k "wayland and zavrit" --count 5
    /usr/bin/python3 -m pytest tests/e2e/test_session_desktop.py --desktops gnome-wayland -k route_pairs --seed 42
"""

import json
import os
import random
import subprocess
import time

import pytest
from desktop import OPTIONS, QUESTION, THANKS, Failure, holds, wait_until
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

    def stays_off(self, what):
        """Nothing of the program comes back by itself for a while."""
        try:
            holds(lambda: self.off_problem() is None, "", 0.5)
        except Failure:
            raise Failure("after %s: came back: %s" % (what, self.off_problem())) from None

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


def close_keys(session, run, title):
    """The compositor's close requests to the window of `title`: its
    Alt+F4, its close box and (GNOME's) window menu."""
    routes = [("Alt+F4", session.close_key), ("the close box", lambda: session.close_box(run.window(title)))]
    if hasattr(session, "menu_close"):
        routes.append(("the window menu's Close", session.menu_close))
    return routes


def test_restored_as_minimised(session, mode, start):
    """Each close request, with the compositor's restore in the same turn of
    its loop as the minimise the program asked for: the restore comes before
    anything of the minimise reaches the program, and it brings the program
    back."""
    with start() as run:
        for what, close in close_keys(session, run, QUESTION) * 2:
            session.restore_at_minimise(run.process.pid)
            try:
                close()
                run.wait_on([QUESTION], QUESTION, "%s, restored as it was minimised" % what)
            finally:
                session.disarm()


def test_close_overtakes_restore(session, mode, start):
    """The compositor's restore and its close of the window it restored, in
    one step: the close reaches the program before anything of the restore,
    and it minimises the program all the same."""
    with start() as run:
        for turn in range(4):
            session.close_key()
            run.wait_off("Alt+F4, turn %d" % (turn + 1))
            session.restore_and_close(run.process.pid)
            what = "a restore and a close at once, turn %d" % (turn + 1)
            run.wait_off(what)
            run.stays_off(what)
            session.dock(run.process.pid)
            run.wait_on([QUESTION], QUESTION, "the dock after %s" % what)


def test_route_pairs(session, mode, start, request):
    """Every close request right after every restore, five quick cycles of
    each pair, the pairs in a random order (its seed printed; --seed replays
    one): no pause but the wait for the compositor to show the program, and
    each close takes it off the screen again."""
    seed = request.config.getoption("seed")
    if seed is None:
        seed = random.randrange(1 << 16)
    print("route_pairs[%s-%s]: seed %d (rerun with --seed %d)" % (session.name, mode, seed, seed), flush=True)
    with start() as run:
        pairs = [(restore, close) for restore in restorers(session, run) for close in close_keys(session, run, QUESTION)]
        random.Random(seed).shuffle(pairs)
        session.close_key()
        run.wait_off("Alt+F4 after the start")
        for (how, restore), (what, close) in pairs:
            for cycle in range(5):
                where = "%s right after %s, cycle %d (seed %d)" % (what, how, cycle + 1, seed)
                restore()
                run.wait_on([QUESTION], QUESTION, "%s before %s" % (how, where))
                close()
                run.wait_off(where)


def test_close_routes(session, mode, start):
    """Each of the compositor's close requests, the first right after the
    start, takes the program off the screen; the dock and Alt+Tab bring it
    back with the keyboard."""
    with start() as run:
        back = restorers(session, run)
        for turn, (what, close) in enumerate(close_keys(session, run, QUESTION) * 2):
            close()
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
        x, y = w.frame[0] + w.frame[2] // 2, w.frame[1] + w.frame[3] - 30
        session.wait_reachable(w, x, y)
        session.click(x, y)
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


@pytest.fixture
def bare(request):
    """The plain Qt window (the benchmark's bare one): its path."""
    path = request.config.getoption("bare") or os.path.join(os.path.dirname(request.config.getoption("program")), "..", "bench", "kvirdla_bare")
    if not os.access(path, os.X_OK):
        pytest.fail("no plain Qt window at %s: build kvirdla_bare, or name it with --bare" % path)
    return os.path.abspath(path)


def test_plain_unminimise_beside_bare(session, mode, start, bare):
    """The compositor's plain unminimise (no activation), of a plain Qt
    window and of the program in the same session: the program comes back
    at least as the plain window does, on screen, with the keyboard wherever
    the plain window gets it."""
    plain_process = subprocess.Popen([bare], env=session.environment(mode), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        pid = plain_process.pid
        plain = session.wait_window(lambda w: w.pid == pid and w.focused, "the plain window, focused")
        # mutter minimises no X window whose frame offers no minimise: the
        # plain window then says nothing of the keyboard.
        comparable = session.minimizable(pid)
        with start() as run:
            for turn in range(3):
                if comparable:
                    session.minimize(pid)
                    session.wait_window(lambda w: w.pid == pid and w.minimized, "the plain window minimised")
                    session.unminimize(pid)
                    plain = session.wait_window(lambda w: w.pid == pid and not w.minimized, "the plain window back")
                    # Out of the way of the clicks on the question window.
                    session.minimize(pid)
                    session.wait_window(lambda w: w.pid == pid and w.minimized, "the plain window minimised")
                else:
                    plain = plain._replace(focused=False)
                # Alt+F4: the plain window, unminimised, may lie over the
                # question window's close box.
                session.close_key()
                run.wait_off("Alt+F4, turn %d" % (turn + 1))
                session.unminimize(run.process.pid)
                what = "a plain unminimise, turn %d (the plain window: %s)" % (
                    turn + 1, "focused" if plain.focused else "without the keyboard")
                run.wait_on([QUESTION], QUESTION if plain.focused else None, what)
                # Back by the user's click where the keyboard did not come.
                _activate(session, run, QUESTION)
                run.wait_on([QUESTION], QUESTION, "a click after %s" % what)
    finally:
        plain_process.kill()
        plain_process.wait()


def _too_small(sizes):
    """The sizes of which a side is smaller than a picture a user can tell."""
    return [size for size in sizes if min(size) < 32]


def test_shell_shows_the_program(session, mode, start, bare):
    """GNOME Shell: the overview and the switchers show the program as they
    show a plain Qt window beside it, on screen and minimised: the question
    window, with a picture of a real size; and nothing of the program is a
    window of no size, there or anywhere the shell manages. A click on the
    overview's picture brings the program back, and Alt+F4 minimises it
    again."""
    if not hasattr(session, "overview_previews"):
        pytest.skip("%s's overview is not read here" % session.name)
    plain_process = subprocess.Popen([bare], env=session.environment(mode), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        pid = plain_process.pid
        session.wait_window(lambda w: w.pid == pid and w.focused, "the plain window, focused")
        with start() as run:
            for state in ("on screen", "minimised"):
                if state == "minimised":
                    if session.minimizable(pid):
                        session.minimize(pid)
                        session.wait_window(lambda w: w.pid == pid and w.minimized, "the plain window minimised")
                    run.wait_on([QUESTION], QUESTION, "the plain window minimised")
                    session.close_key()
                    run.wait_off("Alt+F4")
                plain = session.overview_previews(pid)
                previews = session.overview_previews(run.process.pid)
                switcher = session.switcher_windows(run.process.pid)
                small = [w for w in run.mine() if min(w.frame[2:]) < 32]
                seen = "the overview: %s (the plain window's: %s); the switchers: %s" % (previews, plain, switcher)
                if not plain or _too_small(p[1:] for p in plain):
                    raise Failure("%s: the overview drew no picture of the plain window: %s" % (state, seen))
                if [p[0] for p in previews] != [QUESTION] or _too_small(p[1:] for p in previews):
                    raise Failure("%s: the overview's pictures of the program are not the question window's: %s" % (state, seen))
                if [w[0] for w in switcher] != [QUESTION] or _too_small(w[1:3] for w in switcher):
                    raise Failure("%s: the switchers do not offer the question window: %s" % (state, seen))
                if [w[3] for w in switcher] != [state == "minimised"]:
                    raise Failure("%s: the switchers show the question window %s" % (state, "minimised" if switcher[0][3] else "on screen"))
                if small:
                    raise Failure("%s: windows of the program of no size: %s" % (state, small))
            session.overview_restore(run.process.pid)
            run.wait_on([QUESTION], QUESTION, "a click on the overview's picture of the question window")
            session.close_key()
            run.wait_off("Alt+F4 after the overview's restore")
    finally:
        plain_process.kill()
        plain_process.wait()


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
