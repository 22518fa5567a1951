#!/usr/bin/env python3
"""The built program on a virtual desktop, used as a person uses it.

Usage: e2e.py PROGRAM [--wm NAME] [--desktop-cases] [--seed N] [--artifacts DIR] [CASE ...]

Every case starts the program afresh, drives it with the real pointer and
keyboard and checks what the desktop shows. Screenshots of failed cases go
to the artifacts directory. --wm picks the window manager (openbox unless
said); --desktop-cases runs only the cases about closing, minimising and
restoring, the frames and the task-bar entry, which every manager must pass.
"""

import argparse
import os
import random
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import OPTIONS, QUESTION, THANKS, WINDOW_MANAGERS, Desktop, Failure, Program, bounding_box, dark, holds, run_cases, similarity, wait_until  # noqa: E402

OPTIONS_TITLE = "^%s$" % re.escape(OPTIONS)

# Where the windows' controls lie, in pixels of the designed client area.
FORM1_WIDTH = 833
FORM1 = {
    "ano": (80, 432, 161, 81),
    "ne": (568, 432, 161, 81),
    "moznosti": (310, 8, 75, 25),
    "reset": (387, 8, 75, 25),
    "Button1": (464, 8, 75, 25),
    # left of the command buttons, tall enough for the largest letters
    "label": (8, 8, 300, 200),
}
# Spots of bare window background, clear of the options window at its place.
FORM1_BACKGROUND = [(400, 590), (20, 590), (820, 300), (600, 350)]

FORM2_WIDTH = 249
FORM2 = {
    "OK": (8, 224, 75, 25),
    "Storno": (88, 224, 75, 25),
    "BitBtn2": (168, 224, 75, 25),
    "Edit1": (16, 144, 137, 21),
    "SpinEdit1": (160, 144, 58, 59),  # without the arrow buttons
    "Edit2": (16, 184, 137, 21),
    "barva_edit": (16, 40, 209, 22),
    "textb_edit": (16, 88, 209, 22),
}

YELLOW = (255, 255, 0)
RED = (255, 0, 0)
AQUA = (0, 255, 255)
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)

# Keys typed further apart than the colour picker's type-ahead pause
# (TypeAhead::Pause in vcl/colorbox.h, 500 ms) start a new search.
TYPE_AHEAD_PAUSE = 0.5

# The title of the program's one task-bar entry: the executable's name.
APPLICATION_TITLE = "kvirdla"

# _MOTIF_WM_HINTS: its flags, functions and decorations.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2
MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 1, 8, 16, 32
MWM_DECOR_ALL, MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 1, 16, 32, 64

PROGRAM = None
# The plain Qt window set beside the program.
BARE = None
ARTIFACTS = None
SEED = None


class Window:
    """One of the program's windows: its controls found on the screen."""

    def __init__(self, desktop, window, design_width, controls):
        self.desktop = desktop
        self.id = window
        self.controls = controls
        self.rect = wait_until(lambda: self._viewable_rect(), "window %#x on screen" % window)
        # The layer may scale a window to its font; the client width says by how much.
        self.scale = self.rect[2] / design_width

    def _viewable_rect(self):
        geometry = self.desktop.geometry(self.id)
        return geometry[0] if geometry and geometry[1] == "IsViewable" else None

    def point(self, x, y):
        return self.rect[0] + round(x * self.scale), self.rect[1] + round(y * self.scale)

    def region(self, name, inner=False):
        x, y, w, h = self.controls[name]
        if inner:  # the middle of a button, where its caption is
            x, y, w, h = x + w * 0.15, y + h * 0.2, w * 0.7, h * 0.6
        left, top = self.point(x, y)
        return left, top, round(w * self.scale), round(h * self.scale)

    def centre(self, name):
        left, top, w, h = self.region(name)
        return left + w // 2, top + h // 2

    def click(self, name):
        self.wait_drawn(name)
        self.desktop.click(*self.centre(name))

    def wait_drawn(self, name):
        """The hand clicks what the screen shows. A compositing manager draws
        a window some time after it is mapped, and until then a click there
        is on no window: mutter finds the window under the pointer in what it
        has drawn, and drops the press it finds none for."""
        left, top, w, h = self.region(name)
        own = (left - self.rect[0], top - self.rect[1], w, h)

        def drawn():
            shown = self.desktop.screenshot().crop((left, top, w, h))
            try:
                return shown == self.desktop.screenshot(self.id).crop(own)
            except subprocess.CalledProcessError:  # not mapped
                return False

        wait_until(drawn, "the screen to show %s as the window drew it" % name)

    def move_over(self, name):
        self.desktop.move(*self.centre(name))

    def title(self):
        return self.desktop.title(self.id)

    def wait_title(self, title, timeout=10.0):
        wait_until(lambda: self.title() == title, "the title %r (it is %r)" % (title, self.title()), timeout)

    def state(self):
        return self.desktop.wm_state(self.id)

    def wait_state(self, state):
        wait_until(lambda: self.state() == state, "%#x to be %s (it is %s)" % (self.id, state, self.state()))


class Questions(Window):
    def __init__(self, desktop, window):
        super().__init__(desktop, window, FORM1_WIDTH, FORM1)

    def caption(self, shot, name):
        return shot.mask(self.region(name, inner=True), dark)

    def background(self, shot):
        """The window's colour, or None while the spots differ (a window
        over them, or not yet repainted)."""
        colours = {shot.pixel(*self.point(x, y)) for x, y in FORM1_BACKGROUND}
        return colours.pop() if len(colours) == 1 else None

    def settled(self):
        return self.desktop.settled_screenshot(self.rect)

    def label_height(self, shot, colour):
        """Height of the label's letters drawn in exactly `colour`, 0 if none."""
        box = bounding_box(shot.mask(self.region("label"), lambda c: c == colour))
        return box[3] if box else 0


class Options(Window):
    def __init__(self, desktop, window):
        super().__init__(desktop, window, FORM2_WIDTH, FORM2)


class Session:
    """One run of the program with its question window on screen."""

    def __init__(self, desktop, command=None):
        self.desktop = desktop
        desktop.park_pointer()
        # Each case's run in a log of its own, with the desktop model's trace.
        log = os.path.join(ARTIFACTS, desktop.case + ".log") if ARTIFACTS else None
        if log:
            os.makedirs(ARTIFACTS, exist_ok=True)
        self.program = Program(desktop, command or [PROGRAM], log)
        # The first tick of the title timer puts the question into the title.
        self.form1 = Questions(desktop, self.program.find_window("^" + re.escape(QUESTION) + "$"))
        desktop.activate(self.form1.id)
        self.wait_active(self.form1.id, "the question window")
        self._ano = None
        self._ne = None
        self.entry = None
        self.options_id = None

    def __enter__(self):
        return self

    def __exit__(self, failure, *exc):
        if failure:
            self.desktop.save_failure()
        self.program.stop()
        return False

    def learn_captions(self):
        """Learns the look of "Ano" and "Ne" from the buttons at start."""
        shot = self.form1.settled()
        self._ano = self.form1.caption(shot, "ano")
        self._ne = self.form1.caption(shot, "ne")
        if not self._ano or not self._ne or similarity(self._ano, self._ne) > 0.5:
            raise Failure("the answer buttons do not show two different captions at start")

    def reads(self, shot, name):
        """What an answer button reads in the screenshot: "Ano", "Ne" or None."""
        mask = self.form1.caption(shot, name)
        ano, ne = similarity(mask, self._ano), similarity(mask, self._ne)
        if max(ano, ne) < 0.8:
            return None
        return "Ano" if ano > ne else "Ne"

    def wait_captions(self, ano, ne):
        def shown():
            shot = self.desktop.screenshot()
            return (self.reads(shot, "ano"), self.reads(shot, "ne")) == (ano, ne)

        wait_until(shown, "ano reading %s and ne reading %s" % (ano, ne), 5)

    def wait_active(self, window, what):
        """Keys go where the desktop's focus is: wait until it is there."""
        wait_until(lambda: self.desktop.active_window() == window, what + " to have the keyboard")

    def options(self):
        """The options window, once it is on screen and has the keyboard."""
        options = Options(self.desktop, self.program.find_window(OPTIONS_TITLE, 10))
        self.options_id = options.id
        self.wait_active(options.id, "the options window")
        return options

    def answered_with_options(self):
        """Answers from the keyboard and opens the options window: the
        question window, the task-bar entry and the options window."""
        entry = self.taskbar_entry()
        self.desktop.key("space")
        self.answered()
        self.form1.click("moznosti")
        return self.form1, entry, self.options()

    def options_shown(self):
        return any(re.search(OPTIONS_TITLE, self.desktop.title(w)) for w in self.desktop.windows_of(self.program.pid))

    def options_hidden(self):
        wait_until(lambda: not self.options_shown(), "the options window to hide")
        self.wait_active(self.form1.id, "the question window")

    def lists(self):
        """The program's windows on screen that are neither of its two nor
        the task-bar entry: open lists."""

        def is_list(window):
            if window == self.form1.id or re.search(OPTIONS_TITLE, self.desktop.title(window)):
                return False
            geometry = self.desktop.geometry(window)
            return geometry is not None and geometry[0][2] > 1 and geometry[0][3] > 1

        return [w for w in self.desktop.windows_of(self.program.pid) if is_list(w)]

    def client(self):
        """Every window of the program's X client."""
        return self.desktop.client_windows(self.form1.id)

    def entries(self):
        """The program's windows that a task bar lists: managed and not
        skipping the task bar."""
        client = set(self.client())
        listed = [w for w in self.desktop.root_windows("_NET_CLIENT_LIST") if w in client]
        return [w for w in listed if "_NET_WM_STATE_SKIP_TASKBAR" not in self.desktop.net_wm_state(w)]

    def taskbar_entry(self):
        """The program's one task-bar entry, titled after the program."""
        entries = wait_until(lambda: self.entries() or None, "a task-bar entry")
        if len(entries) != 1:
            raise Failure("%d task-bar entries: %s" % (len(entries), ", ".join(map(repr, map(self.desktop.title, entries)))))
        if self.desktop.title(entries[0]) != APPLICATION_TITLE:
            raise Failure("the task-bar entry reads %r" % self.desktop.title(entries[0]))
        self.entry = entries[0]
        return self.entry

    def off_problem(self):
        """What is wrong with "nothing of the program is on screen", or None."""
        d = self.desktop
        # A compositing manager (mutter) keeps a window it minimised mapped
        # and draws none of it: Iconic is off the screen.
        viewable = [w for w in self.client() if d.map_state(w) == "IsViewable" and d.wm_state(w) != "Iconic"]
        if viewable:
            return "still on screen: " + ", ".join("%#x %r (%s)" % (w, d.title(w), d.wm_state(w)) for w in viewable)
        if self.entry not in d.root_windows("_NET_CLIENT_LIST"):
            return "the task-bar entry is gone"
        if d.wm_state(self.entry) != "Iconic":
            return "the task-bar entry is %s, not minimised" % d.wm_state(self.entry)
        return None

    def on_problem(self, forms, active=None):
        """What is wrong with "every window in forms is back, and with it the
        entry, and nothing of the program is minimised", or None. The entry
        stays out of the way: listed once, never above a form, never active
        and never holding the keyboard."""
        d = self.desktop
        for w in forms:
            if d.map_state(w) != "IsViewable" or d.wm_state(w) != "Normal" or "_NET_WM_STATE_HIDDEN" in d.net_wm_state(w):
                return "%#x %r is %s, %s %s" % (w, d.title(w), d.map_state(w), d.wm_state(w), sorted(d.net_wm_state(w)))
        if d.wm_state(self.entry) != "Normal":
            return "the task-bar entry is %s" % d.wm_state(self.entry)
        iconic = [w for w in self.client() if d.wm_state(w) == "Iconic"]
        if iconic:
            return "still minimised: " + ", ".join("%#x %r" % (w, d.title(w)) for w in iconic)
        entries = self.entries()
        if entries != [self.entry]:
            return "task-bar entries: %s" % ", ".join(map(repr, map(d.title, entries)))
        shown = [w for w in (self.form1.id, self.options_id) if w and d.map_state(w) == "IsViewable"]
        stacking = d.root_windows("_NET_CLIENT_LIST_STACKING")  # bottom to top
        if self.entry in stacking and any(w in stacking and stacking.index(self.entry) > stacking.index(w) for w in shown):
            return "the task-bar window is stacked above a form"
        now = d.active_window()
        if now not in (active and [active] or shown):
            return "the active window is %#x %r, not %s" % (now, d.title(now), " or ".join("%r" % d.title(w) for w in ([active] if active else shown)))
        if d.focus() == self.entry:
            return "the task-bar window holds the keyboard"
        # The window the user is in is in front of the other, which it
        # overlaps: behind it, it would hold the keyboard unseen.
        if now in shown and len(shown) > 1 and d.in_front(shown) != now:
            return "the active window %r is behind %r" % (d.title(now), d.title(d.in_front(shown)))
        return None

    def restore(self, window, forms, what, active=None):
        """Restores the program by activating `window`, as a task bar or a
        window list does. A form the program took off the desktop altogether
        (withdrawn) is in no window list, so the user restores from the entry."""
        if window != self.entry and self.desktop.wm_state(window) != "Iconic":
            window = self.entry
        self.desktop.activate(window)
        self.wait_on(forms, what, active)

    def wait_off(self, what):
        problem = [None]

        def off():
            problem[0] = self.off_problem()
            return problem[0] is None

        try:
            wait_until(off, "")
        except Failure:
            raise Failure("after %s: %s" % (what, problem[0])) from None

    def wait_on(self, forms, what, active=None):
        problem = [None]

        def on():
            problem[0] = self.on_problem(forms, active)
            return problem[0] is None

        try:
            wait_until(on, "")
        except Failure:
            raise Failure("after %s: %s" % (what, problem[0])) from None

    def open_list(self, picker, window):
        """Opens a colour picker's list with a click, as the hand does."""
        window.click(picker)
        wait_until(self.lists, "the list of %s to open" % picker)

    def choose(self, typed):
        """Types into the open list and closes it on the entry with Enter."""
        self.desktop.type(typed)
        self.desktop.key("Return")
        wait_until(lambda: not self.lists(), "the list to close")

    def answered(self, title=THANKS):
        self.form1.wait_title(title)

    def settle(self, title, seconds=0.5):
        """The title keeps `title` for a while: what a negative check can see."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.form1.title() != title:
                raise Failure("the title changed to %r" % self.form1.title())
            time.sleep(0.05)

    def zavrit(self):
        self.form1.click("Button1")
        code = self.program.wait_exit()
        if code != 0:
            raise Failure("the program ended with exit code %d" % code)


# ------------------------------------------------------------------ cases


def whole_walk(desktop):
    """The question, the joke under the pointer, the answer, the options, the end."""
    with Session(desktop) as s:
        f1 = s.form1
        s.learn_captions()
        default_background = f1.background(f1.settled())

        # The button under the pointer reads "Ano", also after it leaves.
        f1.move_over("ne")
        s.wait_captions("Ne", "Ano")
        desktop.move(*f1.point(400, 590))
        s.wait_captions("Ne", "Ano")
        f1.move_over("ano")
        s.wait_captions("Ano", "Ne")
        f1.move_over("ne")
        s.wait_captions("Ne", "Ano")

        # The commands are not there before the answer: a click there hits the label.
        f1.click("reset")
        s.settle(QUESTION)

        # Answering: the button under the pointer answers.
        f1.click("ne")
        s.answered()
        shot = f1.settled()
        for name in ("ano", "ne"):
            if f1.caption(shot, name):
                raise Failure("%s still looks enabled after the answer" % name)
        height_85 = f1.label_height(shot, BLACK)
        if not height_85:
            raise Failure("no black letters in the label")

        # A question typed into the options window and dropped with "Storno"
        # is asked at the next "Reset".
        f1.click("moznosti")
        f2 = s.options()
        f2.click("Edit1")
        desktop.key("ctrl+a")
        desktop.type("Jsem dobrý žák?")
        f2.click("Storno")
        s.options_hidden()
        f1.click("reset")
        f1.wait_title("Jsem dobrý žák?")
        s.wait_captions("Ne", "Ano")  # enabled again, captions kept

        # Answer again, this time on ano.
        f1.move_over("ano")
        s.wait_captions("Ano", "Ne")
        f1.click("ano")
        s.answered()

        # "Použít" applies the size and leaves the window open; "OK" applies
        # the colours and hides it.
        f1.click("moznosti")
        f2 = s.options()
        f2.click("SpinEdit1")
        desktop.key("ctrl+a")
        desktop.type("40")
        f2.click("BitBtn2")

        def smaller():
            return 0.35 < f1.label_height(desktop.screenshot(), BLACK) / height_85 < 0.6

        wait_until(smaller, "the label at 40 pt")
        s.options()  # still open after "Použít"
        s.open_list("barva_edit", f2)
        s.choose("clYellow")
        s.open_list("textb_edit", f2)
        s.choose("clRed")
        f2.click("OK")
        s.options_hidden()
        wait_until(lambda: f1.background(desktop.screenshot()) == YELLOW, "a yellow background")
        shot = f1.settled()
        height_40 = f1.label_height(shot, RED)
        if not 0.35 < height_40 / height_85 < 0.6:
            raise Failure("the label is %d px high at 40 pt, %d px at 85 pt" % (height_40, height_85))

        # "Storno" applies nothing.
        f1.click("moznosti")
        f2 = s.options()
        f2.click("SpinEdit1")
        desktop.key("ctrl+a")
        desktop.type("85")
        s.open_list("barva_edit", f2)
        s.choose("clAqua")
        f2.click("Storno")
        s.options_hidden()
        shot = f1.settled()
        if f1.background(shot) != YELLOW or f1.label_height(shot, RED) != height_40:
            raise Failure("Storno applied the options")
        if default_background == YELLOW:
            raise Failure("the default background is already yellow")

        s.zavrit()


def keyboard_click_on_ne_does_nothing(desktop):
    """Tab to ne, which reads "Ne", and press Space or Enter: nothing happens."""
    with Session(desktop) as s:
        s.learn_captions()
        desktop.key("Tab", "space", "Return", "KP_Enter")
        s.settle(QUESTION)
        s.wait_captions("Ano", "Ne")  # ne still enabled and unchanged
        # The keys do arrive: back on ano, Space answers.
        desktop.key("shift+Tab", "space")
        s.answered()
        # Had ne answered, Shift+Tab would have reached "Možnosti" and opened it.
        holds(lambda: not s.options_shown(), "the options window opened")


def close_requests_minimise(desktop):
    """Close command, Alt+F4, the close box and the entry's close take all of
    the program off the screen; restoring shows the same."""
    with Session(desktop) as s:
        f1 = s.form1
        s.learn_captions()
        entry = s.taskbar_entry()

        def close_box():
            _, right, top, _ = desktop.frame_extents(f1.id)
            return f1.rect[0] + f1.rect[2] + right - 12, f1.rect[1] - top // 2

        requests = [
            ("the close command", lambda: desktop.close_request(f1.id)),
            ("Alt+F4", lambda: desktop.key("alt+F4")),
            ("the task-bar entry's close", lambda: desktop.close_request(entry)),
        ]
        if desktop.frame_extents(f1.id)[2]:  # a frame with a title bar
            requests.insert(2, ("the close box", lambda: desktop.click(*close_box())))
        # Restored from the window itself or from the task-bar entry, in turn.
        restorers = [f1.id, entry]
        for state in ("asking", "answered"):
            if state == "answered":
                desktop.key("space")
                s.answered()
                desktop.move(*f1.point(400, 590))
            title = f1.title()
            # The reference is the window as a restore shows it: the very
            # first paint of the label differs at the letters' edges from
            # every later full repaint.
            before = None
            for turn, (what, request) in enumerate(requests):
                request()
                s.wait_off("%s (%s)" % (what, state))
                if not s.program.alive():
                    raise Failure("%s ended the program" % what)
                # A close request while minimised changes nothing.
                desktop.close_request(entry)
                holds(lambda: s.off_problem() is None and s.program.alive(), "a close request while minimised did something")
                s.restore(restorers[turn % 2], [f1.id], "a restore after %s (%s)" % (what, state), f1.id)
                desktop.move(*f1.point(400, 590))
                if f1.title() != title:
                    raise Failure("the title changed to %r after %s" % (f1.title(), what))
                if before is None:
                    before = f1.settled().crop(f1.rect)
                wait_until(lambda: desktop.screenshot().crop(f1.rect) == before, "the window unchanged after %s (%s)" % (what, state), 5)

        # With the options window open, both leave the screen and come back.
        f1.click("moznosti")
        f2 = s.options()
        desktop.activate(f1.id)
        s.wait_active(f1.id, "the question window")
        for restorer in (f1.id, f2.id, entry):
            desktop.close_request(f1.id)
            s.wait_off("the close command with the options window open")
            s.restore(restorer, [f1.id, f2.id], "a restore with the options window open")
        s.zavrit()


def quick_cycles(desktop):
    """Close and restore in quick turns, from the entry and from either
    window, with the options window open: every close takes all of the
    program off the screen, every restore brings all of it back."""
    with Session(desktop) as s:
        f1, entry, f2 = s.answered_with_options()
        closes = [
            ("the close command on the question window", lambda: desktop.close_request(f1.id)),
            ("the task-bar entry's close", lambda: desktop.close_request(entry)),
            ("Alt+F4 in the question window", lambda: (desktop.activate(f1.id), s.wait_active(f1.id, "the question window"), desktop.key("alt+F4"))),
        ]
        restorers = [entry, f1.id, entry, f2.id, f1.id, f2.id, entry, entry, f1.id]
        for turn, restorer in enumerate(restorers):
            what, close = closes[turn % len(closes)]
            close()
            s.wait_off("%s, turn %d" % (what, turn + 1))
            s.restore(restorer, [f1.id, f2.id], "restore %d, from %r" % (turn + 1, desktop.title(restorer)))
        s.zavrit()


def desktop_minimise(desktop):
    """A desktop minimise of either window (WM_CHANGE_STATE, the manager's
    minimise key) minimises all of the program, or, where the manager
    refuses, nothing; the entry brings back what was shown, with the
    keyboard in the window the user was in."""
    with Session(desktop) as s:
        f1 = s.form1
        entry = s.taskbar_entry()
        desktop.key("space")
        s.answered()

        def minimise_by(what, act, window, forms):
            allowed = desktop.allowed_actions(window)
            act()
            # Either all of the program goes or, where the manager does not
            # offer a minimise for this window, it may stay.
            consistent = wait_until(lambda: s.off_problem() is None and "off" or (allowed is not None and "MINIMIZE" not in allowed and s.on_problem(forms, window) is None and "on"), "%s to take the whole program off the screen (%s)" % (what, s.off_problem()))
            if consistent == "on":
                holds(lambda: s.on_problem(forms, window) is None, "%s left the program half on screen: %s" % (what, s.on_problem(forms, window)), 1.0)
                return
            s.restore(entry, forms, "a restore from the entry after %s" % what, window)

        minimise_by("WM_CHANGE_STATE on the question window", lambda: desktop.minimise(f1.id), f1.id, [f1.id])
        if desktop.wm.minimise_key:
            minimise_by("the minimise key", lambda: desktop.key(desktop.wm.minimise_key), f1.id, [f1.id])
        f1.click("moznosti")
        f2 = s.options()
        minimise_by("WM_CHANGE_STATE on the options window", lambda: desktop.minimise(f2.id), f2.id, [f1.id, f2.id])
        if desktop.wm.minimise_key:
            minimise_by("the minimise key in the options window", lambda: desktop.key(desktop.wm.minimise_key), f2.id, [f1.id, f2.id])
        desktop.activate(f1.id)
        s.wait_active(f1.id, "the question window")
        minimise_by("WM_CHANGE_STATE on the question window with the options window open", lambda: desktop.minimise(f1.id), f1.id, [f1.id, f2.id])
        s.zavrit()


def random_steps(desktop):
    """Fifty close, restore, activate, minimise and options steps at a
    person's pace end with all of the program on screen or none of it; a
    restore from the entry then brings it all back, and a close takes it
    all away again."""
    seed = SEED if SEED is not None else random.randrange(1 << 31)
    print("random_steps: seed %d (rerun with --seed %d)" % (seed, seed), flush=True)
    steps_of_seed(desktop, seed)


# Seeds of random_steps that once failed, and what they found.
FAILED_SEEDS = [
    # mutter: the steps end with the options window active; "Zavřít" in the
    # question window, clicked right after the restore, before mutter had
    # drawn the window again, was dropped.
    1659435892,
]


def replayed_steps(desktop):
    """The steps of the seeds that once failed, each again."""
    for seed in FAILED_SEEDS:
        print("replayed_steps: seed %d" % seed, flush=True)
        steps_of_seed(desktop, seed)


def steps_of_seed(desktop, seed):
    rng = random.Random(seed)
    with Session(desktop) as s:
        f1, entry, f2 = s.answered_with_options()
        steps = [
            ("Alt+F4", lambda: desktop.key("alt+F4")),
            ("the close command on the question window", lambda: desktop.close_request(f1.id)),
            ("the close command on the options window", lambda: desktop.close_request(f2.id)),
            ("the close command on the task-bar entry", lambda: desktop.close_request(entry)),
            ("a restore from the entry", lambda: desktop.activate(entry)),
            ("activate the question window", lambda: desktop.activate(f1.id)),
            ("activate the options window", lambda: desktop.activate(f2.id)),
            ("WM_CHANGE_STATE on the question window", lambda: desktop.minimise(f1.id)),
            ("WM_CHANGE_STATE on the options window", lambda: desktop.minimise(f2.id)),
            # Where the button is, whatever the screen shows there.
            ("a click on Možnosti", lambda: desktop.click(*f1.centre("moznosti"))),
        ]
        if desktop.wm.minimise_key:
            steps.append(("the minimise key", lambda: desktop.key(desktop.wm.minimise_key)))
        done = []
        for _ in range(50):
            what, step = rng.choice(steps)
            done.append(what)
            step()
            time.sleep(rng.uniform(0.2, 1.0))  # the user's pace, not a wait for an effect
        if not s.program.alive():
            raise Failure("the program ended after: " + "; ".join(done))

        # The desktop settles: all of the program is shown or none of it, and
        # stays so.
        problems = [None, None]
        since = [None, None]

        def settled():
            problems[:] = [s.off_problem(), s.on_problem([f1.id])]
            state = "off" if problems[0] is None else "on" if problems[1] is None else None
            if state != since[0]:
                since[:] = [state, time.monotonic()]
            return state if state and time.monotonic() - since[1] > 1.5 else None

        try:
            wait_until(settled, "", 30)
        except Failure:
            raise Failure("half of the program on screen after the steps (not all off: %s; not all on: %s); steps: %s" % (problems[0], problems[1], "; ".join(done))) from None
        s.restore(entry, [f1.id], "the final restore from the entry (steps: %s)" % "; ".join(done))
        desktop.close_request(f1.id)
        s.wait_off("a close after the steps")
        s.restore(entry, [f1.id], "a restore after the steps")
        s.zavrit()


def frames(desktop):
    """The question window's frame asks for a close box and no minimise or
    maximise, the options window's for no buttons; both may be closed (the
    close key); a manager that honours the hints offers neither minimise nor
    maximise."""
    with Session(desktop) as s:
        f1 = s.form1
        desktop.key("space")
        s.answered()
        f1.click("moznosti")
        f2 = s.options()

        def functions(hints):
            if not hints or not hints[0] & MWM_HINTS_FUNCTIONS:
                return None  # all
            flags = hints[1]
            return flags ^ 0xFF if flags & MWM_FUNC_ALL else flags  # ALL inverts the list

        def decorations(hints):
            if not hints or not hints[0] & MWM_HINTS_DECORATIONS:
                return None
            flags = hints[2]
            return flags ^ 0xFF if flags & MWM_DECOR_ALL else flags

        for window, name, close in ((f1.id, "question", True), (f2.id, "options", False)):
            hints = desktop.motif_hints(window)
            funcs, decor = functions(hints), decorations(hints)
            if funcs is None or funcs & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE):
                raise Failure("the %s window's _MOTIF_WM_HINTS %s allow minimise or maximise" % (name, hints))
            if not funcs & MWM_FUNC_CLOSE:
                raise Failure("the %s window's _MOTIF_WM_HINTS %s allow no close" % (name, hints))
            buttons = MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE | (0 if close else MWM_DECOR_MENU)
            if decor is None or decor & buttons:
                raise Failure("the %s window's _MOTIF_WM_HINTS %s ask for a button too many" % (name, hints))
            allowed = desktop.allowed_actions(window)
            if desktop.wm.honours_motif and allowed is not None and allowed & {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}:
                raise Failure("%s offers %s for the %s window" % (desktop.wm.name, sorted(allowed), name))
        s.zavrit()


def options_window_closes_by_alt_f4(desktop):
    """Alt+F4 on the options window hides it and applies nothing; so does
    the manager's close, which is what a close box it draws there asks."""
    with Session(desktop) as s:
        f1 = s.form1
        desktop.key("space")
        s.answered()
        background = f1.background(f1.settled())
        closes = [
            ("Alt+F4", lambda f2: desktop.key("alt+F4")),
            ("the close command", lambda f2: desktop.close_request(f2.id)),
        ]
        for what, close in closes:
            f1.click("moznosti")
            f2 = s.options()
            s.open_list("barva_edit", f2)
            s.choose("clYellow")
            close(f2)
            s.options_hidden()
            if not s.program.alive() or f1.state() != "Normal":
                raise Failure("%s on the options window touched the program" % what)
            if f1.background(f1.settled()) != background:
                raise Failure("%s on the options window applied the options" % what)
        s.zavrit()


SKIP_SWITCHER = "_KDE_NET_WM_STATE_SKIP_SWITCHER"


def alt_tab_reaches_the_program(desktop):
    """From another program's window the desktop's Alt+Tab brings back the
    window the user was in: the program is in the switcher. Where the
    switcher has a state for the windows it leaves out (KWin's), the
    task-bar window, which shows nothing, is out of it while the program is
    on screen, and in it while the program is minimised: Alt+Tab then
    brings the program back."""
    with Session(desktop) as s:
        f1 = s.form1
        entry = s.taskbar_entry()
        desktop.key("space")
        s.answered()
        s.wait_active(f1.id, "the question window")
        with desktop.other_program() as other:
            desktop.activate(other)
            s.wait_active(other, "the other program's window")
            desktop.key("alt+Tab")
            s.wait_active(f1.id, "the question window")
            if desktop.supports(SKIP_SWITCHER):
                def in_switcher():
                    return SKIP_SWITCHER not in desktop.properties(entry, "_NET_WM_STATE").get("_NET_WM_STATE", "")

                wait_until(lambda: not in_switcher(), "the task-bar window out of the switcher while the program is on screen")
                desktop.close_request(f1.id)
                s.wait_off("a close request")
                wait_until(in_switcher, "the minimised program in the switcher")
                desktop.activate(other)
                s.wait_active(other, "the other program's window")
                desktop.key("alt+Tab")
                s.wait_on([f1.id], "Alt+Tab to the minimised program")
                wait_until(lambda: not in_switcher(), "the task-bar window out of the switcher again")
        s.zavrit()


ENTRY_SIZE = (1, 1)
# What a manager may put on a window of its own accord, and its menus offer.
UNASKED_STATES = {"_NET_WM_STATE_DEMANDS_ATTENTION", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"}


def bare_window(desktop):
    """A plain Qt window (the benchmark's bare one) on the desktop for as
    long as the block runs: its id once the desktop shows it."""
    return desktop.program_window([BARE], "^Form1$")


def entry_asks_for_nothing(desktop):
    """The task-bar entry carries no state the program does not ask for:
    beside a plain Qt window started the same way, it asks for no attention
    once the manager has taken it on (KWin marked it so at its map, and its
    task bar drew the program asking for the user from the start). Its
    window menu changes nothing on the screen: where the manager honours the
    Motif functions, it offers no move or maximise; a maximise or a
    full screen asked as a menu asks it leaves the window of no size as it
    was (xfwm4's Maximize made it an empty window as large as the work
    area), and the program then minimises and comes back as before."""
    with bare_window(desktop) as bare, Session(desktop) as s:
        f1 = s.form1
        entry = s.taskbar_entry()
        # The manager lists a window once it has taken it on; what it set on
        # the window while doing so is there by then.
        wait_until(lambda: {bare, entry} <= set(desktop.root_windows("_NET_CLIENT_LIST")), "both windows managed")
        bare_states = desktop.net_wm_state(bare) & UNASKED_STATES

        def unasked():
            return (desktop.net_wm_state(entry) & UNASKED_STATES) - bare_states

        try:
            wait_until(lambda: not unasked(), "")
        except Failure:
            raise Failure("the entry carries %s at start, the plain window %s" % (sorted(unasked()), sorted(bare_states))) from None
        allowed = desktop.allowed_actions(entry)
        # metacity keeps a resize and fluxbox a maximise whatever the
        # functions say; a maximise is asked away below.
        refused = {"MOVE"} | ({"MAXIMIZE_HORZ", "MAXIMIZE_VERT"} if desktop.wm.name != "fluxbox" else set())
        if desktop.wm.honours_motif and allowed and allowed & refused:
            raise Failure("%s offers %s for the entry" % (desktop.wm.name, sorted(allowed)))
        with desktop.other_program() as other:
            for state in ("maximized_vert,maximized_horz", "fullscreen"):
                desktop.run("wmctrl", "-i", "-r", hex(entry), "-b", "add," + state)
                # The manager handles its requests in order: once it has done a
                # later one, it has done the entry's.
                desktop.run("wmctrl", "-i", "-r", hex(other), "-b", "toggle," + state)
                wait_until(lambda: state.split(",")[0] in " ".join(desktop.net_wm_state(other)).lower(), "the other window %s" % state)
                desktop.run("wmctrl", "-i", "-r", hex(other), "-b", "toggle," + state)
                wait_until(lambda: desktop.geometry(entry) and desktop.geometry(entry)[0][2:] == ENTRY_SIZE and not unasked(),
                           "the entry of no size again after a %s (it is %s, %s)" % (state, desktop.geometry(entry), sorted(unasked())))
        desktop.activate(f1.id)
        s.wait_active(f1.id, "the question window")
        desktop.close_request(f1.id)
        s.wait_off("a close request after the entry's menu")
        s.restore(entry, [f1.id], "the restore from the entry after its menu")
        desktop.key("space")
        s.answered()
        s.zavrit()


def zavrit_with_options_open(desktop):
    """"Zavřít" ends the run with exit code 0 while the options window is open."""
    with Session(desktop) as s:
        desktop.key("space")
        s.answered()
        s.form1.click("moznosti")
        f2 = s.options()
        f2.click("Edit2")  # the options window is active
        s.zavrit()
        if desktop.windows_of(s.program.pid, visible=False):
            raise Failure("windows outlived the program")


def options_from_the_keyboard(desktop):
    """Options edited with keys only, applied with Enter, dropped with Esc."""
    with Session(desktop) as s:
        f1 = s.form1
        height_85 = f1.label_height(f1.settled(), BLACK)
        if not height_85:
            raise Failure("no black letters in the label")
        desktop.key("space")
        s.answered()
        desktop.key("Tab", "Tab", "Tab", "space")  # Reset, Zavřít, Možnosti
        s.options()
        # Focus on OK; then Storno, Použít, Edit1, SpinEdit1, Edit2, barva_edit, textb_edit.
        desktop.key("Tab", "Tab", "Tab")
        desktop.type("Znovu?")
        desktop.key("Tab")
        desktop.type("40")
        desktop.key("Tab")
        desktop.type("Díky")
        desktop.key("Tab")
        desktop.type("clYellow")
        desktop.key("Tab")
        desktop.type("clRed")
        desktop.key("Return")  # OK: applies and hides
        s.options_hidden()
        wait_until(lambda: f1.background(desktop.screenshot()) == YELLOW, "a yellow background")
        height_40 = f1.label_height(f1.settled(), RED)
        if not 0.35 < height_40 / height_85 < 0.6:
            raise Failure("the label is %d px high at 40 pt, %d px at 85 pt" % (height_40, height_85))

        # The texts are read at "Reset" and at the answer.
        desktop.key("Tab", "space")  # from Možnosti to Reset
        f1.wait_title("Znovu?")
        desktop.key("Tab", "space")  # ano
        f1.wait_title("Díky")
        height_40 = f1.label_height(f1.settled(), RED)

        # Esc drops the changes; they stay in the fields for a later Enter.
        desktop.key("Tab", "Tab", "Tab", "space")
        s.options()
        time.sleep(TYPE_AHEAD_PAUSE + 0.1)  # a new search in the colour picker
        desktop.type("clBlue")  # the focus is back on textb_edit
        desktop.key("shift+Tab")
        desktop.type("clAqua")
        desktop.key("Escape")
        s.options_hidden()
        shot = f1.settled()
        if f1.background(shot) != YELLOW or f1.label_height(shot, RED) != height_40:
            raise Failure("Esc applied the options")
        desktop.key("space")  # Možnosti still has the focus
        s.options()
        desktop.key("Return")  # on barva_edit, Enter clicks OK
        s.options_hidden()
        wait_until(lambda: f1.background(desktop.screenshot()) == AQUA, "an aqua background")
        if f1.label_height(f1.settled(), BLUE) != height_40:
            raise Failure("the label is not blue at 40 pt")
        s.zavrit()


# What every window manager must pass: the close guard, minimising and
# restoring, the frames and the task-bar entry.
DESKTOP_CASES = [
    close_requests_minimise,
    quick_cycles,
    desktop_minimise,
    random_steps,
    replayed_steps,
    frames,
    options_window_closes_by_alt_f4,
    zavrit_with_options_open,
    alt_tab_reaches_the_program,
    entry_asks_for_nothing,
]
CASES = [whole_walk, keyboard_click_on_ne_does_nothing, options_from_the_keyboard] + DESKTOP_CASES


def main():
    global PROGRAM, BARE, ARTIFACTS, SEED
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--artifacts")
    parser.add_argument("--bare", help="the plain Qt window (bench/bare.cpp) built; beside PROGRAM's build, unless said")
    parser.add_argument("--wm", default="openbox", choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--desktop-cases", action="store_true")
    parser.add_argument("--seed", type=int)
    parser.add_argument("--list-managers", action="store_true", help="print the window managers' names")
    parser.add_argument("--list-packages", nargs="*", metavar="WM", help="print the Debian packages the managers need")
    parser.add_argument("cases", nargs="*")
    if "--list-managers" in sys.argv[1:]:
        print("\n".join(WINDOW_MANAGERS))
        return 0
    if "--list-packages" in sys.argv[1:]:
        names = sys.argv[sys.argv.index("--list-packages") + 1 :] or list(WINDOW_MANAGERS)
        managers = [WINDOW_MANAGERS[n] for n in names]
        # A session bus for those that will not run without one.
        print("\n".join(sorted({p for m in managers for p in m.packages} | ({"dbus-daemon"} if any(m.bus for m in managers) else set()))))
        return 0
    args = parser.parse_intermixed_args()
    PROGRAM = os.path.abspath(args.program)
    BARE = os.path.abspath(args.bare or os.path.join(os.path.dirname(PROGRAM), "..", "bench", "kvirdla_bare"))
    ARTIFACTS = args.artifacts and os.path.join(args.artifacts, args.wm)
    SEED = args.seed
    cases = [c for c in (DESKTOP_CASES if args.desktop_cases else CASES) if not args.cases or c.__name__ in args.cases]
    if not cases:
        parser.error("no such case")
    print("window manager: " + args.wm, flush=True)
    return run_cases(cases, lambda: Desktop(ARTIFACTS, args.wm))


if __name__ == "__main__":
    sys.exit(main())
