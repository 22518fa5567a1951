#!/usr/bin/env python3
"""The built program on a virtual desktop, used as a person uses it.

Usage: e2e.py PROGRAM [--artifacts DIR] [CASE ...]

Every case starts the program afresh, drives it with the real pointer and
keyboard and checks what the desktop shows. Screenshots of failed cases go
to the artifacts directory.
"""

import argparse
import os
import re
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, Failure, Program, bounding_box, dark, holds, run_cases, similarity, wait_until  # noqa: E402

QUESTION = "Učím se dobře?"
THANKS = "Děkuji"
OPTIONS_TITLE = r"^Možnosti programu Kvirdla 1\.0$"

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

PROGRAM = None
ARTIFACTS = None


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
        self.desktop.click(*self.centre(name))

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
        log = os.path.join(ARTIFACTS, "kvirdla.log") if ARTIFACTS else None
        if log:
            os.makedirs(ARTIFACTS, exist_ok=True)
        self.program = Program(desktop, command or [PROGRAM], log)
        # The first tick of the title timer puts the question into the title.
        self.form1 = Questions(desktop, self.program.find_window("^" + re.escape(QUESTION) + "$"))
        desktop.activate(self.form1.id)
        self.wait_active(self.form1.id, "the question window")
        self._ano = None
        self._ne = None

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
        self.wait_active(options.id, "the options window")
        return options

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

    def taskbar_entry(self):
        """The program's window of no size that carries its task-bar entry."""

        def find():
            for window in self.desktop.windows_of(self.program.pid, visible=False):
                geometry = self.desktop.geometry(window)
                if window != self.form1.id and geometry and geometry[0][2:] == (1, 1):
                    return window
            return None

        return wait_until(find, "the task-bar entry")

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


# What a window not on the screen reports: withdrawn, or no WM_STATE at all.
OFF_SCREEN = ("Withdrawn", None)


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
    """Close command, Alt+F4 and the close box minimise; restoring shows the same."""
    with Session(desktop) as s:
        f1 = s.form1
        s.learn_captions()

        def close_box():
            _, right, top, _ = desktop.frame_extents(f1.id)
            return f1.rect[0] + f1.rect[2] + right - 12, f1.rect[1] - top // 2

        entry = s.taskbar_entry()
        requests = [
            ("the close command", lambda: desktop.close_request(f1.id)),
            ("Alt+F4", lambda: desktop.key("alt+F4")),
            ("the close box", lambda: desktop.click(*close_box())),
            ("the task-bar entry's close", lambda: desktop.close_request(entry)),
        ]
        for state in ("asking", "answered"):
            if state == "answered":
                desktop.key("space")
                s.answered()
                desktop.move(*f1.point(400, 590))
            title = f1.title()
            # The reference is the window as a restore shows it: the very
            # first paint of the label differs at the letters' edges from
            # every later full repaint (a known difference, see the report).
            before = None
            for what, request in requests:
                request()
                # Minimised, the program is its task-bar entry alone: the
                # window leaves the screen and the entry is minimised.
                wait_until(lambda: f1.state() in OFF_SCREEN, "%s to take the window off the screen (%s)" % (what, state))
                wait_until(lambda: desktop.wm_state(entry) == "Iconic", "the task-bar entry to show the program minimised")
                if not s.program.alive():
                    raise Failure("%s ended the program" % what)
                # A close request while minimised changes nothing.
                desktop.close_request(entry)
                holds(lambda: f1.state() in OFF_SCREEN and desktop.wm_state(entry) == "Iconic" and s.program.alive(), "a close request while minimised did something")
                desktop.activate(entry)
                f1.wait_state("Normal")
                s.wait_active(f1.id, "the restored window")
                wait_until(lambda: desktop.wm_state(entry) == "Normal", "the task-bar entry to come back")
                desktop.move(*f1.point(400, 590))
                if f1.title() != title:
                    raise Failure("the title changed to %r after %s" % (f1.title(), what))

                if before is None:
                    before = f1.settled().crop(f1.rect)
                wait_until(lambda: desktop.screenshot().crop(f1.rect) == before, "the window unchanged after %s (%s)" % (what, state), 5)

        # With the options window open, both leave the screen and come back,
        # the options window with the keyboard as the user left it.
        f1.click("moznosti")
        f2 = s.options()
        desktop.close_request(f1.id)
        wait_until(lambda: f1.state() in OFF_SCREEN and f2.state() in OFF_SCREEN, "both windows to leave the screen")
        wait_until(lambda: desktop.wm_state(entry) == "Iconic", "the task-bar entry to show the program minimised")
        desktop.activate(entry)
        f1.wait_state("Normal")
        f2.wait_state("Normal")
        s.wait_active(f2.id, "the options window, where the user was")
        s.zavrit()


def options_window_closes_by_alt_f4(desktop):
    """Alt+F4 on the options window hides it and applies nothing."""
    with Session(desktop) as s:
        f1 = s.form1
        desktop.key("space")
        s.answered()
        background = f1.background(f1.settled())
        f1.click("moznosti")
        f2 = s.options()
        s.open_list("barva_edit", f2)
        s.choose("clYellow")
        desktop.key("alt+F4")
        s.options_hidden()
        if not s.program.alive() or f1.state() != "Normal":
            raise Failure("Alt+F4 on the options window touched the program")
        if f1.background(f1.settled()) != background:
            raise Failure("Alt+F4 on the options window applied the options")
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
        time.sleep(0.6)  # a new search in the colour picker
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


CASES = [
    whole_walk,
    keyboard_click_on_ne_does_nothing,
    close_requests_minimise,
    options_window_closes_by_alt_f4,
    zavrit_with_options_open,
    options_from_the_keyboard,
]


def main():
    global PROGRAM, ARTIFACTS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--artifacts")
    parser.add_argument("cases", nargs="*")
    args = parser.parse_intermixed_args()
    PROGRAM = os.path.abspath(args.program)
    ARTIFACTS = args.artifacts
    cases = [c for c in CASES if not args.cases or c.__name__ in args.cases]
    if not cases:
        parser.error("no such case")
    return run_cases(cases, lambda: Desktop(ARTIFACTS))


if __name__ == "__main__":
    sys.exit(main())
