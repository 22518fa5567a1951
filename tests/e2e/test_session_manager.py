"""The program in a session of X11's session manager, xsm, under openbox.

Each case starts xsm and the program as one of its clients, and drives xsm
through its own window as a person does: Shutdown with a checkpoint (a
log-off), or Checkpoint (a save while the session goes on), both letting
the clients talk to the user. The log-off is refused: the program stays,
minimised by the close guard, and xsm is told the shutdown is cancelled. The
checkpoint ends nothing: the windows stay on screen, nothing is minimised,
and xsm hears that the program saved itself.
"""

import os
import re
import shutil
import subprocess

import e2e
import pytest
from desktop import Failure, holds, wait_until
from harness import failed

pytestmark = pytest.mark.managers("openbox")


@pytest.fixture
def case(desktop, program, tmp_path, request):
    """xsm on the desktop, and the program started afresh as its client."""
    for tool in ("xsm", "stdbuf"):
        if not shutil.which(tool):
            pytest.fail(tool + " is missing: run scripts/setup")
    log = os.path.join(desktop.artifacts or str(tmp_path), desktop.case + ".log")
    os.makedirs(os.path.dirname(log), exist_ok=True)
    request.node.program_log = log
    with SessionCase(desktop, program, log) as case:
        yield case
        if failed(request):
            print("".join("  xsm| %s\n" % line for line in case.xsm.log().splitlines()[-30:]), end="", flush=True)


# xsm's main window stands clear of the question window's designed place.
XSM_RESOURCES = "xsm.geometry: +0+0\n"


class Xsm:
    """xsm on the desktop, with a home of its own, and what it logs."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.home = os.path.join(desktop.home, "xsm-" + desktop.case)
        os.makedirs(self.home)
        # No saved session, and no default clients: the test starts the program.
        open(os.path.join(self.home, ".xsmstartup"), "w").close()
        resources = os.path.join(self.home, "xsm.ad")
        with open(resources, "w") as file:
            file.write(XSM_RESOURCES)
        env = dict(desktop.env, HOME=self.home, SM_SAVE_DIR=self.home, XENVIRONMENT=resources)
        self.log_path = os.path.join(self.home, "xsm.log")
        # Its report line by line, as it happens (stdio holds back output to a file).
        self.output = open(self.log_path, "wb")
        self.process = subprocess.Popen(["stdbuf", "-oL", "xsm", "-verbose"], env=env, stdout=self.output, stderr=subprocess.STDOUT)
        desktop.processes.append(self.process)
        address = wait_until(lambda: self._logged(r"^setenv SESSION_MANAGER (\S+)$"), "xsm to listen")
        self.window = wait_until(self._main_window, "xsm's window")
        desktop.env["SESSION_MANAGER"] = address

    def stop(self):
        """Ends xsm as a log-out does, which removes its sockets."""
        self.desktop.env.pop("SESSION_MANAGER", None)
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.output.close()

    def log(self):
        with open(self.log_path, errors="replace") as file:
            return file.read()

    def _logged(self, pattern):
        match = re.search(pattern, self.log(), re.M)
        return match.group(1) if match else None

    def _main_window(self):
        if self.process.poll() is not None:
            raise Failure("xsm ended with exit code %s:\n%s" % (self.process.returncode, self.log()))
        d = self.desktop
        return next((w for w in d.x.tree() if d.title(w).startswith("xsm: ") and d.map_state(w) == "IsViewable"), None)

    def since(self, mark):
        """What xsm logged after `mark` characters of its log."""
        return self.log()[mark:]

    def wait_saved(self, mark, what):
        """The program's answer to the save xsm sent after `mark`: True for
        success, False for failure."""

        def answered():
            match = re.search(r"received SAVE YOURSELF DONE \[Success = (True|False)\]", self.since(mark))
            return match and match.group(1)

        return wait_until(answered, "the program's answer to " + what) == "True"

    # ------------------------------------------------------ xsm's window

    def buttons(self, window):
        """The widgets of one of xsm's windows, by rows from the top, each
        row from the left: (x, y, width, height) on the screen."""
        d = self.desktop
        widgets = [d.geometry(w) for child in d.x.children(window) for w in d.x.children(child)]
        rows = {}
        for (x, y, w, h), _ in filter(None, widgets):
            rows.setdefault(y, []).append((x, y, w, h))
        return [sorted(rows[y]) for y in sorted(rows)]

    def click(self, widget):
        x, y, w, h = widget
        self.desktop.click(x + w // 2, y + h // 2)

    def popup(self, title):
        return wait_until(lambda: self.desktop.find_titled(title), "xsm's %r window" % title)

    def confirm(self, title):
        """Fills in xsm's dialog for a save: a session name, then its first
        button (Checkpoint, or Shutdown)."""
        rows = self.buttons(self.popup(title))
        self.click(rows[0][-1])  # the session name's field
        self.desktop.type("kvirdla")
        self.click(rows[-1][0])

    def checkpoint(self):
        rows = self.buttons(self.window)
        self.click(rows[1][0])
        self.confirm("Checkpoint")

    def shut_down(self):
        """Shutdown, With Checkpoint: its menu is held open while the pointer
        moves to the entry."""
        rows = self.buttons(self.window)
        x, y, w, h = rows[1][1]
        d = self.desktop
        d.move(x + w // 2, y + h // 2)
        d.run("xdotool", "mousedown", "1")
        try:
            menu = wait_until(self._menu, "xsm's Shutdown menu")
            mx, my, mw, mh = menu
            d.move(mx + mw // 2, my + mh // 4)  # its first entry, With Checkpoint
        finally:
            d.run("xdotool", "mouseup", "1")
        self.confirm("Shutdown")

    def _menu(self):
        """xsm's menu on screen: its window that no manager frames."""
        d = self.desktop
        for window in d.client_windows(self.window):
            geometry = d.geometry(window)
            if geometry and geometry[1] == "IsViewable" and d.override_redirect(window):
                rect = geometry[0]
                if rect[2] > 1 and rect[3] > 1:
                    return rect
        return None

    def failure_window(self):
        return self.desktop.find_titled("Save Failure")


class SessionCase:
    """xsm, and the program registered with it, its question window on screen."""

    def __init__(self, desktop, program, log):
        self.xsm = Xsm(desktop)
        try:
            self.program = e2e.Session(desktop, [program], log)
            # xsm asks each new client for a save of its own first; the cases
            # begin once the program has answered it.
            if not self.xsm.wait_saved(0, "xsm's first save"):
                raise Failure("the program reported its first save as failed")
            self.program.taskbar_entry()
        except BaseException:
            self.xsm.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, failure, *exc):
        self.program.program.stop()
        self.xsm.stop()
        return False


def on_screen_problem(s):
    """What is wrong with "the question window and the entry are on screen
    as before, and nothing of the program is minimised", or None. The
    keyboard may be in xsm's window, where the user pressed its buttons."""
    d = s.desktop
    w = s.form1.id
    if d.map_state(w) != "IsViewable" or d.wm_state(w) != "Normal" or "_NET_WM_STATE_HIDDEN" in d.net_wm_state(w):
        return "the question window is %s, %s %s" % (d.map_state(w), d.wm_state(w), sorted(d.net_wm_state(w)))
    if d.wm_state(s.entry) != "Normal":
        return "the task-bar entry is %s" % d.wm_state(s.entry)
    iconic = [w for w in s.client() if d.wm_state(w) == "Iconic"]
    if iconic:
        return "minimised: " + ", ".join("%#x %r" % (w, d.title(w)) for w in iconic)
    return None


def goes_on(s):
    """The program goes on as before: it takes an answer, and "Zavřít" ends
    it with exit code 0."""
    s.desktop.activate(s.form1.id)
    s.wait_active(s.form1.id, "the question window")
    s.desktop.key("space")
    s.answered()
    s.zavrit()


# ------------------------------------------------------------------ cases


def test_log_off_refused(case):
    """Shutdown with a checkpoint: the close guard keeps the program, off
    the screen as the close box leaves it, and xsm cancels the shutdown."""
    xsm, s = case.xsm, case.program
    mark = len(xsm.log())
    xsm.shut_down()
    wait_until(lambda: "Shutdown = True, Interact Style = Any" in xsm.since(mark), "xsm to ask for a log-off that lets the program talk")
    wait_until(lambda: "sent SHUTDOWN CANCELLED" in xsm.since(mark), "xsm to cancel the shutdown")
    if "Cancel Shutdown = True" not in xsm.since(mark):
        raise Failure("the shutdown was cancelled by another client than the program")
    s.wait_off("the log-off")
    if xsm.process.poll() is not None:
        raise Failure("xsm ended the session")
    s.restore([s.form1.id], "the restore from the entry after the log-off")
    goes_on(s)


def test_checkpoint_succeeds(case):
    """Checkpoint, the clients allowed to talk: the program saves and stays
    as it is, every window on screen and nothing minimised."""
    xsm, s = case.xsm, case.program
    mark = len(xsm.log())
    xsm.checkpoint()
    wait_until(lambda: "Shutdown = False, Interact Style = Any" in xsm.since(mark), "xsm to ask for a checkpoint that lets the program talk")
    if not xsm.wait_saved(mark, "the checkpoint"):
        raise Failure("the program reported the checkpoint as failed")
    if "sent SHUTDOWN CANCELLED" in xsm.since(mark):
        raise Failure("the checkpoint was taken for a shutdown and cancelled")

    problem = [None]

    def unchanged():
        problem[0] = on_screen_problem(s) or ("xsm reports a failed save" if xsm.failure_window() else None)
        return problem[0] is None

    try:
        holds(unchanged, "")
    except Failure:
        raise Failure("after the checkpoint: %s" % problem[0]) from None
    goes_on(s)
