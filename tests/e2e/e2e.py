"""The program on a virtual desktop: its windows, found on the screen, and
one run of it, with what the end-to-end cases ask of the desktop (all of the
program off the screen, all of it back)."""

import re
import time

from desktop import OPTIONS, QUESTION, THANKS, Failure, Program, bounding_box, dark, similarity, wait_until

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



class Window:
    """One of the program's windows: its controls found on the screen."""

    def __init__(self, desktop, window, design_width, controls):
        self.desktop = desktop
        self.id = window
        self.controls = controls
        wait_until(lambda: self._viewable_rect(), "window %#x on screen" % window)
        # A manager may place a window after it has shown it: KWin maps the
        # frame at 0, 0 and moves it to its place later in the same turn
        # (X11Window::manage, its geometry updates held until the end).
        desktop.wait_manager()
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
            drawn = self.desktop.screenshot(self.id)
            return drawn is not None and self.desktop.screenshot().crop((left, top, w, h)) == drawn.crop(own)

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

    def __init__(self, desktop, command, log=None):
        self.desktop = desktop
        desktop.park_pointer()
        # The run in a log of its own (log), with the desktop model's trace.
        self.program = Program(desktop, command, log)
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

    def restore(self, forms, what, active=None):
        """Restores the program from its task-bar entry, as a task bar does
        (or activates it, where the program is on screen): the entry is what
        a task bar or a window list shows of the minimised program, the forms
        being off the desktop altogether (withdrawn, in no window list).
        `what` names the restore in a failure."""
        d = self.desktop

        def listed():
            return [w for w in forms if w in d.root_windows("_NET_CLIENT_LIST")]

        if d.wm_state(self.entry) == "Iconic":
            try:
                wait_until(lambda: not listed(), "")
            except Failure:
                raise Failure("before %s: minimised, yet %s in the window list" % (what, ", ".join("%r" % d.title(w) for w in listed()))) from None
        d.activate(self.entry)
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
