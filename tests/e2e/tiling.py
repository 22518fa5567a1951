#!/usr/bin/env python3
"""The built program on tiling desktops, which have no minimise: i3 on Xvfb,
and sway, headless, with the program on native Wayland or, as a sway session
starts it, through XWayland.

The cases are test_tiling.py's (`--desktops i3,sway-wayland,sway-xwayland`).

Every close request that the desktop's own keys and commands make, in the
question window, right after every route back that the desktop offers,
leaves the question window (and the options window, where it is open) on
screen, and the desktop model says so: it is never minimised. Nothing of
the program but its forms takes a tile of the layout or a click. Ano, then
Zavřít, end the run with exit code 0.

Both desktops answer to the same tree (i3-msg / swaymsg -t get_tree), which
is what the checks read. sway runs headless (WLR_BACKENDS=headless,
WLR_LIBINPUT_NO_DEVICES=1, WLR_RENDERER=pixman) as the user who runs this
script, and starts the program itself (`swaymsg exec`), so that the program
has the session's environment and XWayland's socket, which is its owner's
alone. With no input device the pointer is sway's seat cursor, and sway's
kill key cannot be pressed: `swaymsg kill` is its command.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import OPTIONS, QUESTION, THANKS, Desktop, Failure, WindowManager, wait_until  # noqa: E402
from e2e import FORM1, FORM1_WIDTH  # noqa: E402

# The model's trace: its refusal of a minimise, and the minimise itself.
REFUSED = "the desktop has no minimise"
MINIMISED = "minimised; the user was in"

# Where the question window is moved: right of the middle of the screen.
AWAY = (720, 0)

I3_CONFIG = """font pango:monospace 8
floating_modifier Mod1
focus_follows_mouse no
bindsym Mod1+Shift+q kill
"""

SWAY_CONFIG = """output HEADLESS-1 resolution 1280x1024 position 0 0
focus_follows_mouse no
bindsym Mod4+Shift+q kill
xwayland %s
"""


class Node:
    """A window as the tiling manager's tree holds it."""

    def __init__(self, data, workspace, floating):
        self.title = data.get("name") or ""
        self.x11 = data.get("window")  # None for a native Wayland window
        self.pid = data.get("pid")
        self.focused = data.get("focused", False)
        self.workspace = workspace
        self.floating = floating
        rect, inner = data["rect"], data.get("window_rect") or {"x": 0, "y": 0, "width": 0, "height": 0}
        self.rect = (rect["x"], rect["y"], rect["width"], rect["height"])
        # The window's own area, where its controls are.
        self.inner = (rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"], inner["height"])

    def __repr__(self):
        return "%r %s %s%s" % (self.title, self.rect, "floating" if self.floating else "tiled", " focused" if self.focused else "")


def tree_windows(tree):
    """Every window in a get_tree answer, with its workspace and whether it
    floats; the scratchpad's workspace is "__i3_scratch"."""
    found = []

    def walk(node, workspace, floating):
        if node.get("type") == "workspace":
            workspace = node.get("name")
        if node.get("window") or node.get("app_id") is not None or node.get("shell"):
            found.append(Node(node, workspace, floating))
        for child in node.get("nodes", []):
            walk(child, workspace, floating)
        for child in node.get("floating_nodes", []):
            walk(child, workspace, True)

    walk(tree, None, False)
    return found


class Tiling:
    """What i3 and sway share: the tree, the program's run and its trace."""

    name = None
    message = None  # i3-msg or swaymsg
    mode = "x11"

    def __init__(self, program, artifacts):
        self.program = os.path.abspath(program)
        self.artifacts = artifacts and os.path.join(artifacts, self.name)
        self.case = "tiling"
        self.log_path = None
        self.home = None

    def msg(self, *command):
        out = self.run(self.message, *command)
        if command and command[0] != "-t" and '"success":false' in out.replace(" ", ""):
            raise Failure("%s %s: %s" % (self.message, " ".join(command), out.strip()))
        return out

    def windows(self):
        return tree_windows(json.loads(self.msg("-t", "get_tree")))

    def current_workspace(self):
        return next(w["name"] for w in json.loads(self.msg("-t", "get_workspaces")) if w["focused"])

    def program_windows(self):
        return [w for w in self.windows() if self.ours(w)]

    def form(self, title):
        found = [w for w in self.program_windows() if w.title == title]
        return found[0] if found else None

    def wait_form(self, title, what=None):
        return wait_until(lambda: self.form(title), what or "the window %r" % title, 20)

    # ---------------------------------------------------------------- the run

    def start_program(self):
        os.makedirs(self.log_dir(), exist_ok=True)
        self.log_path = os.path.join(self.log_dir(), self.case + ".log")
        if os.path.exists(self.log_path):
            os.remove(self.log_path)
        self.exit_path = os.path.join(self.home, "exit-code")
        if os.path.exists(self.exit_path):
            os.remove(self.exit_path)
        self.launch()

    def log_dir(self):
        return self.artifacts or self.home

    def trace(self):
        try:
            with open(self.log_path, errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def refusals(self):
        return self.trace().count(REFUSED)

    def exit_code(self):
        try:
            with open(self.exit_path) as f:
                text = f.read().strip()
            return int(text) if text else None
        except FileNotFoundError:
            return None

    def wait_exit(self):
        return wait_until(lambda: self.exit_code() is not None and [self.exit_code()], "the program to end", 15)[0]

    # ------------------------------------------------------------- the checks

    def on_screen_problem(self, titles, focused):
        """What is wrong with "each of titles is shown on the workspace in
        view, the program is not minimised, and `focused` has the focus"."""
        if self.exit_code() is not None:
            return "the program ended with exit code %s" % self.exit_code()
        workspace = self.current_workspace()
        for title in titles:
            w = self.form(title)
            if not w:
                return "%r is not among the desktop's windows: %s" % (title, self.program_windows())
            if w.workspace != workspace:
                return "%r is on workspace %s, not %s" % (title, w.workspace, workspace)
            problem = self.shown_problem(w)
            if problem:
                return problem
        if focused and not self.form(focused).focused:
            return "the focus is not in %r: %s" % (focused, [w for w in self.windows() if w.focused])
        if MINIMISED in self.trace():
            return "the desktop model says it minimised the program"
        return None

    def shown_problem(self, window):
        return None

    def wait_on_screen(self, titles, focused, what):
        problem = [None]

        def on():
            problem[0] = self.on_screen_problem(titles, focused)
            return problem[0] is None

        try:
            wait_until(on, what)
        except Failure:
            raise Failure("after %s: %s" % (what, problem[0])) from None

    def room_problem(self, forms):
        """What of the program, other than its forms, takes a tile or a
        click, or None."""
        for w in self.program_windows():
            if w.title in forms:
                continue
            if not w.floating:
                return "%r takes a tile of the layout: %s" % (w.title, w)
            x, y, width, height = w.rect
            spot = (x + min(5, width // 2), y + height // 2)
            if width <= 0 or height <= 0 or any(self._covers(self.form(f), spot) for f in forms):
                continue
            # A click where it lies, off the forms.
            self.click(*spot)
            time.sleep(0.1)  # the click is the user's; what it reached is read after it
            now = self.form(w.title)
            if now and now.focused:
                return "%r catches a click: %s" % (w.title, now)
        return None

    @staticmethod
    def _covers(form, spot):
        if not form:
            return False
        x, y, width, height = form.rect
        return x <= spot[0] < x + width and y <= spot[1] < y + height

    def answer_and_open_options(self):
        """Ano and Možnosti clicked, as the hand does."""
        self.click_control(QUESTION, FORM1_WIDTH, FORM1, "ano")
        wait_until(lambda: self.form(THANKS), "the thanks in the title")
        self.click_control(THANKS, FORM1_WIDTH, FORM1, "moznosti")
        self.wait_form(OPTIONS, "the options window")

    def zavrit(self):
        self.click_control(THANKS, FORM1_WIDTH, FORM1, "Button1")

    def click_control(self, title, design_width, controls, name):
        w = self.wait_form(title)
        x, y, width, height = w.inner
        scale = width / design_width
        cx, cy, cw, ch = controls[name]
        self.click(x + round((cx + cw / 2) * scale), y + round((cy + ch / 2) * scale))


class I3(Tiling, Desktop):
    """i3 on Xvfb; the program on X11."""

    name = "i3"
    message = "i3-msg"

    def __init__(self, program, artifacts):
        Tiling.__init__(self, program, artifacts)
        Desktop.__init__(self, self.artifacts)
        self.wm = WindowManager("i3", ["i3"], "i3-wm", files={"config/i3/config": I3_CONFIG})
        self.pid = None

    def launch(self):
        log = open(self.log_path, "wb")
        self.process = subprocess.Popen([self.program], env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.pid = self.process.pid

    def exit_code(self):
        return self.process.poll()

    def wait_exit(self):
        try:
            return self.process.wait(15)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None

    def stop_program(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def ours(self, w):
        return w.x11 in set(self.windows_of(self.pid, visible=False))

    def shown_problem(self, w):
        if self.map_state(w.x11) != "IsViewable" or self.wm_state(w.x11) != "Normal":
            return "%r is %s, %s" % (w.title, self.map_state(w.x11), self.wm_state(w.x11))
        return None

    def click(self, x, y):
        Desktop.click(self, x, y)

    def focus_form(self, title):
        self.msg('[title="^%s$"] focus' % re.escape(title))

    def close_routes(self):
        return [
            ("i3's kill key", lambda title: self.key("alt+shift+q")),
            ("i3-msg kill", lambda title: self.msg("kill")),
            ("wmctrl -c", lambda title: self.run("wmctrl", "-c", title)),
        ]

    def restore_routes(self):
        return [
            ("a workspace switch", lambda title: (self.msg("workspace 2"), self.msg("workspace 1"))),
            ("focus by title", lambda title: self.focus_form(title)),
            ("wmctrl -a", lambda title: self.run("wmctrl", "-a", title)),
        ]

    def move_away(self, title):
        self.msg('[title="^%s$"] move position %d px %d px' % ((re.escape(title),) + AWAY))


class Sway(Tiling):
    """sway, headless, on a user's session; the program native or through
    XWayland."""

    message = "swaymsg"

    def __init__(self, program, artifacts, mode):
        self.name = "sway-" + mode
        self.mode = mode
        super().__init__(program, artifacts)
        self.processes = []

    def __enter__(self):
        for tool in ("sway", "swaymsg", "wtype") + (("Xwayland", "xprop", "wmctrl") if self.mode == "xwayland" else ()):
            if not shutil.which(tool):
                raise Failure(tool + " is missing: run scripts/setup")
        self.home = tempfile.mkdtemp(prefix="kvirdla-sway-")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.home, "config")
        with open(config, "w") as f:
            f.write(SWAY_CONFIG % ("enable" if self.mode == "xwayland" else "disable"))
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "I3SOCK", "QT_QPA_PLATFORM")}
        self.env.update(XDG_RUNTIME_DIR=runtime, HOME=self.home, LC_ALL="C.UTF-8", WLR_BACKENDS="headless",
                        WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman", XDG_CONFIG_HOME=os.path.join(self.home, "xdg"),
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        # sway refuses to run as root: root's run goes to an ordinary user
        # (nobody), the session's own from its home down.
        self.as_user = []
        if os.geteuid() == 0:
            import pwd

            nobody = pwd.getpwnam("nobody")
            for path, _, files in os.walk(self.home):
                for name in [path] + [os.path.join(path, f) for f in files]:
                    os.chown(name, nobody.pw_uid, nobody.pw_gid)
            self.as_user = ["setpriv", "--reuid=%d" % nobody.pw_uid, "--regid=%d" % nobody.pw_gid, "--clear-groups", "--"]
        log = open(os.path.join(self.home, "sway.log"), "wb")
        self.sway = subprocess.Popen(self.as_user + ["sway", "-c", config], env=self.env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.processes.append(self.sway)

        def socket():
            if self.sway.poll() is not None:
                raise Failure("sway ended with exit code %s: %s" % (self.sway.returncode, self._log()[-800:]))
            found = [n for n in os.listdir(runtime) if n.startswith("sway-ipc.")]
            return found and os.path.join(runtime, found[0])

        self.env["SWAYSOCK"] = wait_until(socket, "sway's command socket", 30)
        wait_until(lambda: self.run(self.message, "-t", "get_version", check=False), "sway to answer", 30)
        self.env["WAYLAND_DISPLAY"] = self.session_value("WAYLAND_DISPLAY")
        # A virtual keyboard for the whole session: the seat has a keyboard
        # before the program starts, as a user's has. A wtype that types and
        # ends at once would come and go before a client bound the keyboard
        # it brings, and its keys would reach no one.
        self.processes.append(subprocess.Popen(self.as_user + ["wtype", "-s", "86400000"], env=self.env))
        if self.mode == "xwayland":
            self.x_display = self.session_value("DISPLAY")

    def log_dir(self):
        return self.home  # the user's own: the program writes its log there

    def _log(self):
        with open(os.path.join(self.home, "sway.log"), errors="replace") as f:
            return f.read()

    def __exit__(self, *exc):
        if self.artifacts and self.home and os.path.isdir(self.home):
            os.makedirs(self.artifacts, exist_ok=True)
            for name in os.listdir(self.home):
                if name.endswith(".log"):
                    shutil.copy(os.path.join(self.home, name), os.path.join(self.artifacts, name))
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
        return False

    def run(self, *command, check=True):
        env = dict(self.env)
        if self.mode == "xwayland" and getattr(self, "x_display", None):
            env["DISPLAY"] = self.x_display
        result = subprocess.run(self.as_user + list(command), env=env, capture_output=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(command), (result.stderr or result.stdout).decode(errors="replace").strip()))
        return result.stdout.decode(errors="replace")

    def session_value(self, name):
        """A variable of the environment sway gives the programs it starts."""
        path = os.path.join(self.home, "value-" + name)
        self.msg("exec", "sh -c 'printf %%s \"$%s\" > %s.part && mv %s.part %s'" % (name, path, path, path))
        wait_until(lambda: os.path.exists(path), "sway to run a command", 20)
        with open(path) as f:
            value = f.read()
        if not value:
            raise Failure("sway's session has no %s" % name)
        return value

    def launch(self):
        # As the session starts it: sway's environment, the platform the
        # program chooses there (X11 through XWayland), or Wayland's asked.
        platform = "QT_QPA_PLATFORM=wayland " if self.mode == "wayland" else ""
        command = "env QT_LOGGING_RULES=vcl.desktop.debug=true %s%s > %s 2>&1; echo $? > %s.part; mv %s.part %s" % (
            platform, self.program, self.log_path, self.exit_path, self.exit_path, self.exit_path)
        self.msg("exec", "sh -c '%s'" % command)

    def stop_program(self):
        for w in self.program_windows():
            if w.pid:
                try:
                    os.kill(w.pid, 9)
                except ProcessLookupError:
                    pass
                break

    def ours(self, w):
        return w.title in (QUESTION, THANKS, OPTIONS, "kvirdla") or (w.pid and self._is_program(w.pid))

    def _is_program(self, pid):
        try:
            return os.path.realpath("/proc/%d/exe" % pid) == os.path.realpath(self.program)
        except OSError:
            return False

    def shown_problem(self, w):
        if self.mode == "xwayland":
            xprop = self.run("xprop", "-id", str(w.x11), "WM_STATE", check=False)
            state = re.search(r"window state: (\w+)", xprop)
            if not state or state.group(1) != "Normal":
                return "%r is %s to X clients" % (w.title, state and state.group(1))
        return None

    def click(self, x, y):
        self.msg("seat", "seat0", "cursor", "set", str(x), str(y))
        self.msg("seat", "seat0", "cursor", "press", "button1")
        self.msg("seat", "seat0", "cursor", "release", "button1")

    def key(self, *keys):
        """Keys of a virtual keyboard (wtype's), the only one the headless
        session has, each as wtype's arguments, in one run: each run brings
        a keymap of its own, and XWayland may lose a key that comes as the
        keymap changes."""
        self.run("wtype", "-d", "30", *" ".join(keys).split())

    # Without a pointer device, sway's seat cursor reaches no client: the
    # answer and the buttons are keys, as a keyboard user gives them.
    def answer_and_open_options(self):
        self.key("-k space")
        wait_until(lambda: self.form(THANKS), "the thanks in the title")
        self.key("-k Tab", "-k Tab", "-k Tab", "-k space")  # Reset, Zavřít, Možnosti
        self.wait_form(OPTIONS, "the options window")

    def zavrit(self):
        self.key("-k Tab", "-k Tab", "-k space")  # from Možnosti: Reset, Zavřít

    def focus_form(self, title):
        self.msg('[title="^%s$"] focus' % re.escape(title))

    def close_routes(self):
        # wlroots' manager for XWayland takes no _NET_CLOSE_WINDOW (wmctrl -c).
        return [
            ("sway's kill key", lambda title: self.key("-M logo -M shift -k q -m shift -m logo")),
            ("swaymsg kill", lambda title: self.msg("kill")),
            ("swaymsg kill by title", lambda title: self.msg('[title="^%s$"] kill' % re.escape(title))),
        ]

    def restore_routes(self):
        routes = [
            ("a workspace switch", lambda title: (self.msg("workspace 2"), self.msg("workspace 1"))),
            ("focus by title", lambda title: self.focus_form(title)),
        ]
        if self.mode == "xwayland":
            routes.append(("wmctrl -a", lambda title: self.run("wmctrl", "-a", title)))
        return routes

    def move_away(self, title):
        self.msg('[title="^%s$"] move position %d %d' % ((re.escape(title),) + AWAY))


DESKTOPS = {
    "i3": (lambda program, artifacts: I3(program, artifacts), ["i3-wm"]),
    "sway-wayland": (lambda program, artifacts: Sway(program, artifacts, "wayland"), ["sway", "qt6-wayland", "wtype"]),
    "sway-xwayland": (lambda program, artifacts: Sway(program, artifacts, "xwayland"), ["sway", "xwayland", "wtype", "x11-utils", "wmctrl"]),
}
