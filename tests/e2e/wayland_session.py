"""Headless Wayland sessions for the end-to-end tests: GNOME Shell and KWin.

Each session is the compositor as a user's session runs it, headless, with
XWayland, one or more virtual monitors and a chosen primary, on a session
bus of its own; the checks read the compositor's own view of the windows.

    from wayland_session import SESSIONS, two_monitors

    monitors, primary = two_monitors("right")      # the primary right of the other
    with SESSIONS["gnome-wayland"](monitors, primary, artifacts="build/...") as session:
        program = subprocess.Popen([kvirdla], env=session.environment("xwayland"))
        question = session.wait_window(lambda w: w.pid == program.pid and w.normal, "the question window")
        question.frame      # (x, y, width, height) of the frame, the compositor's
        question.monitor    # index into `monitors`, or None
        question.minimized, question.focused, question.title, question.x11
        session.overview_previews(pid), session.switcher_windows(pid)  # GNOME's
        session.windows()   # every window the compositor manages, as Window
        session.xrandr_monitors()  # what XWayland tells X clients: [(rect, primary)]

environment(mode): "xwayland" (DISPLAY, QT_QPA_PLATFORM=xcb), "wayland"
(WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland, no DISPLAY) or "session" (both
displays and no platform named: the program chooses, as in a user's session).

To drive a compositor: GnomeSession.eval(js) runs JavaScript in the shell
(org.gnome.Shell.Eval, unlocked by an extension of the tests' own) and
answers its value; KWinSession.script(js) runs a KWin script whose
`reply(value)` is answered. Every wait polls what the compositor reports.

What it takes on Debian 12 (packages: `--list-packages`):
- gnome-shell --wayland --headless --virtual-monitor WxH ...: it dies
  without a system bus (its logind proxy), so it gets an empty one of its
  own; mutter wants /tmp/.X11-unix at mode 1777 and picks the lowest free X
  display for XWayland, which the shell is asked for; the primary is chosen
  with org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig (temporary).
- kwin_wayland --virtual --xwayland --output-count N: the Debian binary
  carries the cap_sys_resource file capability, and exec refuses it where
  the capability bounding set lacks that one; a copy without it runs. Its
  outputs are all the same size. The primary and the places are set with
  kscreen-doctor (libkf5screen-bin), which reaches KWin only through Qt 5's
  Wayland plugin (qtwayland5) and in-process (KSCREEN_BACKEND_INPROCESS=1).
  Without kwin-style-breeze KWin draws no frames.

test_wayland_session.py checks that each session starts as asked.
"""

import ast
import collections
import itertools
import json
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Failure, XServer, bus_address, wait_until  # noqa: E402
from fake_input import FakeInput  # noqa: E402

# A monitor of the layout asked for: its place in the compositor's
# coordinates (mutter's are physical pixels, KWin's logical ones: a scaled
# monitor's pixels divided by its scale), its mode's size and its scale.
Monitor = collections.namedtuple("Monitor", "x y width height scale", defaults=(1.0,))

# A window as the compositor sees it. frame: (x, y, width, height) with the
# decoration; monitor: index into the session's monitors, None where the
# compositor names none; minimized: off the screen minimised, or hidden with
# the minimised window it belongs to; normal: a normal window or a dialog.
Window = collections.namedtuple("Window", "title frame monitor minimized focused pid x11 normal skip_taskbar wm_class")

_unique = itertools.count()


def two_monitors(primary_at, size=(1920, 1080), primary_scale=1.0):
    """Two monitors of `size` with the second one primary and standing
    right, left, below or above the first: (monitors, primary index). The
    primary is never the first output, so that no layout gets it by
    default. A primary of another scale stands right or below: its own
    extent is the compositor's to measure."""
    w, h = size
    places = {"right": ((0, 0), (w, 0)), "left": ((w, 0), (0, 0)), "below": ((0, 0), (0, h)), "above": ((0, h), (0, 0))}
    if primary_scale != 1.0 and primary_at not in ("right", "below"):
        raise ValueError("a scaled primary stands right or below")
    other, primary = places[primary_at]
    return [Monitor(*other, w, h), Monitor(*primary, w, h, primary_scale)], 1


def _gvariant_value(out):
    """The first value of a reply as gdbus prints it: "(true, '...')"."""
    match = re.match(r"\((?:true|false), (.*?),?\)\s*$", out.strip(), re.S)
    if not match:
        raise Failure("unexpected reply: " + out[:200])
    return ast.literal_eval(match.group(1))


class Session:
    """A compositor on a session bus of its own, torn down on exit."""

    name = None
    packages = []
    tools = ["dbus-daemon", "gdbus"]

    def __init__(self, monitors=None, primary=0, artifacts=None):
        self.layout = monitors or [Monitor(0, 0, 1280, 1024)]
        self.primary = primary
        self.artifacts = artifacts
        self.processes = []
        self.home = None
        self.display = None  # XWayland's, ":N"
        self.xauthority = None
        self.wayland_display = "kvirdla-%s-%d-%d" % (self.name, os.getpid(), next(_unique))
        self.env = None  # the compositor's environment

    def __enter__(self):
        for tool in self.tools:
            if not shutil.which(tool):
                raise Failure("%s is missing: run scripts/test-desktops" % tool)
        self.home = tempfile.mkdtemp(prefix="kvirdla-%s-" % self.name)
        try:
            self.runtime = os.path.join(self.home, "runtime")
            os.mkdir(self.runtime, 0o700)
            self.env = self._base_env()
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus("session.bus")
            self._start()
            self._arrange()
        except BaseException:
            self._save_logs()
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if exc and exc[0] is not None:
            self._save_logs()
        if getattr(self, "fake_input", None):
            self.fake_input.close()
            self.fake_input = None
        # Each process was started in a group of its own, which also holds
        # what it started (XWayland, services the bus activated).
        for process in reversed(self.processes):
            self._signal_group(process, signal.SIGTERM)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                pass
            self._signal_group(process, signal.SIGKILL)
            process.wait()
        self.processes.clear()
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None
        return False

    @staticmethod
    def _signal_group(process, number):
        try:
            os.killpg(process.pid, number)
        except (ProcessLookupError, PermissionError):
            pass

    def _base_env(self):
        env = dict(os.environ)
        for name in ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                     "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "DBUS_SYSTEM_BUS_ADDRESS"):
            env.pop(name, None)
        env.update(
            HOME=self.home,
            XDG_RUNTIME_DIR=self.runtime,
            XDG_CONFIG_HOME=os.path.join(self.home, "config"),
            XDG_DATA_HOME=os.path.join(self.home, "data"),
            XDG_CACHE_HOME=os.path.join(self.home, "cache"),
            LC_ALL="C.UTF-8",
        )
        return env

    def _spawn(self, command, log_name, env=None, **kwargs):
        log = open(os.path.join(self.home, log_name), "wb")
        process = subprocess.Popen(command, env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def _start_bus(self, log_name):
        read_end, write_end = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d" % write_end],
                    log_name, pass_fds=(write_end,))
        os.close(write_end)
        return bus_address(read_end)

    def log(self, name=None):
        with open(os.path.join(self.home, (name or self.name) + ".log"), "rb") as log:
            return log.read().decode(errors="replace")

    def _save_logs(self):
        if self.artifacts and self.home and os.path.isdir(self.home):
            os.makedirs(self.artifacts, exist_ok=True)
            for entry in os.listdir(self.home):
                if entry.endswith(".log"):
                    shutil.copy(os.path.join(self.home, entry), os.path.join(self.artifacts, "%s-%s" % (self.name, entry)))

    def _alive(self):
        compositor = self.processes[-1]
        if compositor.poll() is not None:
            raise Failure("%s ended with exit code %s" % (self.name, compositor.returncode))

    def run(self, *command, env=None, check=True):
        result = subprocess.run(command, env=env or self.env, capture_output=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace").strip()))
        return result.stdout.decode(errors="replace")

    def call(self, dest, path, method, *args, check=True):
        """A D-Bus call on the session's bus, its reply as gdbus prints it."""
        return self.run("gdbus", "call", "--session", "--dest", dest, "--object-path", path, "--method", method, *args, check=check)

    # ------------------------------------------------------------ the program's side

    def environment(self, mode="xwayland", bus=False):
        """The environment to start a program in: "xwayland", "wayland" or
        "session" (see the module's doc). Without `bus` the program gets no
        session bus, as on the tests' other desktops."""
        env = dict(self.env)
        env["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"] if bus else "disabled:"
        env["XDG_SESSION_TYPE"] = "wayland"
        if mode in ("xwayland", "session"):
            env["DISPLAY"] = self.display
            if self.xauthority:
                env["XAUTHORITY"] = self.xauthority
        if mode in ("wayland", "session"):
            env["WAYLAND_DISPLAY"] = self.wayland_display
        if mode == "xwayland":
            env["QT_QPA_PLATFORM"] = "xcb"
        elif mode == "wayland":
            env["QT_QPA_PLATFORM"] = "wayland"
        elif mode != "session":
            raise ValueError(mode)
        return env

    def xrandr_monitors(self):
        """XWayland's monitors as X clients read them (RandR): [(rect, primary)]."""
        server = XServer(self.display, ("RANDR",), self.xauthority)
        try:
            return server.monitors()
        finally:
            server.close()

    def units(self, index):
        """How many of a monitor's own pixels one unit of the compositor's
        coordinates (frames, monitors) spans there."""
        return 1.0

    def _x_rect(self, monitor):
        """Where XWayland tells X clients a monitor of the layout is."""
        return (monitor.x, monitor.y, monitor.width, monitor.height)

    def _x_layout_ready(self):
        wanted = sorted((self._x_rect(m), i == self.primary) for i, m in enumerate(self.layout))
        return sorted(self.xrandr_monitors()) == wanted

    # ------------------------------------------------------------ the compositor's view

    def windows(self):
        """Every window the compositor manages, as Window."""
        raise NotImplementedError

    def wait_window(self, predicate, what, timeout=20.0):
        """The first window that passes `predicate`, once there is one."""

        def found():
            self._alive()
            return next((w for w in self.windows() if predicate(w)), None)

        return wait_until(found, what, timeout, 0.1)

    def wait_windows(self, predicate, what, timeout=20.0):
        """The compositor's windows once `predicate` holds for the whole list."""

        def found():
            self._alive()
            windows = self.windows()
            return (windows,) if predicate(windows) else None

        return wait_until(found, what, timeout, 0.1)[0]

    def monitor_index(self, rect):
        """Which monitor of the layout a rect of the compositor's is."""
        for i, m in enumerate(self.layout):
            if (m.x, m.y) == tuple(rect[:2]):
                return i
        return None


class GnomeSession(Session):
    """GNOME Shell, headless, with XWayland."""

    name = "gnome-wayland"
    packages = ["gnome-shell", "libglib2.0-bin", "dbus-daemon", "xwayland"]
    tools = Session.tools + ["gnome-shell"]
    EXTENSION = "kvirdla-tests@kvirdla.cz"

    def _start(self):
        self._x11_unix_writable()
        self._write_settings()
        system_bus = self._start_bus("system.bus")
        env = dict(self.env, DBUS_SYSTEM_BUS_ADDRESS=system_bus, GSETTINGS_BACKEND="keyfile")
        command = ["gnome-shell", "--wayland", "--headless", "--wayland-display=" + self.wayland_display]
        for m in self.layout:
            command += ["--virtual-monitor", "%dx%d" % (m.width, m.height)]
        self._spawn(command, self.name + ".log", env=env)

        def started():
            self._alive()
            reply = self.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Eval",
                              "Main.layoutManager._startingUp === false && global.context.unsafe_mode", check=False)
            return reply.startswith("(true, 'true')")

        wait_until(started, "GNOME Shell to start with the tests' extension", 90, 0.2)
        self.display, self.xauthority, wayland = self.eval(
            'const GLib = imports.gi.GLib; [GLib.getenv("DISPLAY"), GLib.getenv("XAUTHORITY"), GLib.getenv("WAYLAND_DISPLAY")]')
        if wayland != self.wayland_display or not self.display:
            raise Failure("GNOME Shell took %s and %s" % (wayland, self.display))
        # A user's session has its keyboard and pointer from the start: the
        # shell's virtual ones are made before any program asks for them.
        self.eval("%s; true" % self._INPUT)
        # The shell starts in its overview; a session shows the desktop.
        self.eval("Main.overview.hide()")
        wait_until(lambda: self.eval("Main.overview.visible") is False, "the overview to close", 20, 0.1)

    @staticmethod
    def _x11_unix_writable():
        """mutter refuses to start XWayland unless /tmp/.X11-unix has the
        mode of a shared directory (1777); Xvfb may have made it 1755."""
        path = "/tmp/.X11-unix"
        try:
            mode = stat.S_IMODE(os.stat(path).st_mode)
        except FileNotFoundError:
            return
        if mode & 0o1777 != 0o1777:
            try:
                os.chmod(path, 0o1777)
            except PermissionError:
                raise Failure("%s has mode %o and mutter needs 1777: chmod 1777 %s as root" % (path, mode, path)) from None

    def _write_settings(self):
        """The tests' extension, enabled, and no animations: settings kept
        in the session's own key file."""
        extension = os.path.join(self.home, "data", "gnome-shell", "extensions", self.EXTENSION)
        os.makedirs(extension)
        with open(os.path.join(extension, "metadata.json"), "w") as out:
            json.dump({"uuid": self.EXTENSION, "name": "Kvirdla tests", "description": "Lets the tests ask the shell",
                       "shell-version": ["43"]}, out)
        with open(os.path.join(extension, "extension.js"), "w") as out:
            # Unsafe mode opens org.gnome.Shell.Eval and the screenshot calls.
            out.write("function init() {\n"
                      "    return {\n"
                      "        enable() { global.context.unsafe_mode = true; },\n"
                      "        disable() { global.context.unsafe_mode = false; },\n"
                      "    };\n"
                      "}\n")
        settings = os.path.join(self.home, "config", "glib-2.0", "settings")
        os.makedirs(settings)
        with open(os.path.join(settings, "keyfile"), "w") as out:
            out.write("[org/gnome/shell]\nenabled-extensions=['%s']\nwelcome-dialog-last-shown-version='999'\n\n"
                      "[org/gnome/desktop/interface]\nenable-animations=false\n\n"
                      # The tests' clicks come quicker than a hand's: two on
                      # one close box, a restore apart, are no double click
                      # to mutter's frames, which then close nothing.
                      "[org/gnome/desktop/peripherals/mouse]\ndouble-click=1\n" % self.EXTENSION)

    def eval(self, js):
        """Runs JavaScript in the shell; its value, read from JSON."""
        reply = self.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Eval", js)
        if not reply.startswith("(true,"):
            raise Failure("the shell did not run %r: %s" % (js[:80], reply.strip()[:300]))
        text = _gvariant_value(reply)
        return json.loads(text) if text else None

    def _arrange(self):
        state = self.call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                          "org.gnome.Mutter.DisplayConfig.GetCurrentState")
        serial = int(re.match(r"\(uint32 (\d+),", state).group(1))
        if "'layout-mode': <uint32 2>" not in state:
            raise Failure("mutter lays out its monitors in logical pixels; the layouts here are physical")
        # The virtual monitors in the order given, each with its one mode.
        outputs = re.findall(r"\(\('(Meta-\d+)', '[^']*', '[^']*', '[^']*'\), \[\('([^']+)'", state)
        if len(outputs) != len(self.layout):
            raise Failure("mutter has %d monitors, %d were asked for" % (len(outputs), len(self.layout)))
        logical = ", ".join(
            "(%d, %d, %r, uint32 0, %s, [('%s', '%s', @a{sv} {})])" % (m.x, m.y, float(m.scale), "true" if i == self.primary else "false", connector, mode)
            for i, (m, (connector, mode)) in enumerate(zip(self.layout, outputs)))
        # Method 1: temporary, as a display settings dialog tries a layout.
        self.call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                  "org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig", str(serial), "1", "[%s]" % logical, "@a{sv} {}")
        wait_until(lambda: self._shell_layout_ready() and self._x_layout_ready(), "the monitors as asked", 30, 0.1)

    def monitors(self):
        """The shell's monitors: [(rect, primary)]."""
        return [(tuple(rect), primary) for rect, primary in self.eval(
            "const d = global.display; [...Array(d.get_n_monitors()).keys()].map(i => "
            "{ const g = d.get_monitor_geometry(i); return [[g.x, g.y, g.width, g.height], i === d.get_primary_monitor()]; })")]

    def _shell_layout_ready(self):
        # mutter lays out in physical pixels unless told otherwise (its
        # layout mode 2): a scaled monitor keeps its mode's size there.
        wanted = sorted(((m.x, m.y, m.width, m.height), i == self.primary) for i, m in enumerate(self.layout))
        return sorted(self.monitors()) == wanted

    def windows(self):
        found = self.eval("""(() => {
            const Meta = imports.gi.Meta;
            const normal = [Meta.WindowType.NORMAL, Meta.WindowType.DIALOG, Meta.WindowType.MODAL_DIALOG];
            return global.get_window_actors().map(a => a.get_meta_window()).map(w => {
                const f = w.get_frame_rect();
                const m = w.get_monitor();
                const g = m >= 0 ? global.display.get_monitor_geometry(m) : null;
                // Minimised, or hidden with the window it belongs to, which is.
                const minimized = w.minimized || (w.get_transient_for() !== null && !w.showing_on_its_workspace());
                return [w.get_title(), [f.x, f.y, f.width, f.height], g ? [g.x, g.y] : null, minimized, w.has_focus(),
                        w.get_pid(), w.get_client_type() === Meta.WindowClientType.X11, normal.includes(w.get_window_type()),
                        w.is_skip_taskbar(), w.get_wm_class()];
            });
        })()""")
        return [Window(title, tuple(frame), self.monitor_index(place) if place else None, *rest)
                for title, frame, place, *rest in found]

    def overview_previews(self, pid):
        """The overview opened, and the previews it draws of a program's
        windows: [(title, width, height)]; closed again."""
        self.eval("Main.overview.show(); true")
        try:
            wait_until(lambda: self.eval("Main.overview.visible && !Main.overview.animationInProgress"), "the overview", 10, 0.05)
            return [tuple(p) for p in self.eval("""(() => {
                const Preview = imports.ui.windowPreview.WindowPreview;
                const found = [];
                const walk = a => { if (a instanceof Preview) found.push(a); a.get_children().forEach(walk); };
                walk(Main.layoutManager.overviewGroup);
                return found.filter(p => p.metaWindow.get_pid() === %d && p.visible)
                    .map(p => [p.metaWindow.get_title(), Math.round(p.width), Math.round(p.height)]);
            })()""" % pid)]
        finally:
            self.eval("Main.overview.hide(); true")
            wait_until(lambda: self.eval("!Main.overview.visible"), "the overview to close", 10, 0.05)

    def overview_restore(self, pid):
        """The overview opened, and a click on its picture of a program's
        window (the preview's own activation, as its click runs it)."""
        self.eval("Main.overview.show(); true")
        wait_until(lambda: self.eval("Main.overview.visible && !Main.overview.animationInProgress"), "the overview", 10, 0.05)
        clicked = self.eval("""(() => {
            const Preview = imports.ui.windowPreview.WindowPreview;
            const found = [];
            const walk = a => { if (a instanceof Preview) found.push(a); a.get_children().forEach(walk); };
            walk(Main.layoutManager.overviewGroup);
            const preview = found.find(p => p.metaWindow.get_pid() === %d && p.visible);
            if (preview)
                preview._activate();
            return !!preview;
        })()""" % pid)
        wait_until(lambda: self.eval("!Main.overview.visible"), "the overview to close", 10, 0.05)
        if not clicked:
            raise Failure("the overview holds no picture of the program's windows")

    def switcher_windows(self, pid):
        """The windows of a program the shell's switchers offer (Alt+Tab's
        thumbnails, the window switcher; js/ui/altTab.js getWindows), with
        their frames' sizes: [(title, width, height, minimised)]."""
        return [tuple(w) for w in self.eval(
            "imports.ui.altTab.getWindows(null).filter(w => w.get_pid() === %d)"
            ".map(w => { const f = w.get_frame_rect(); return [w.get_title(), f.width, f.height, w.minimized]; })" % pid)]

    def screenshot(self, path):
        """The whole desktop as the shell draws it, saved as PNG."""
        self.call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot.Screenshot",
                  "false", "false", os.path.abspath(path))
        return path

    # ------------------------------------------------------------ the shell's own routes

    _INPUT = """(() => {
        if (!global._kvirdla) {
            const Clutter = imports.gi.Clutter;
            const GLib = imports.gi.GLib;
            const seat = Clutter.get_default_backend().get_default_seat();
            // Each event carries its time, as a device's does: mutter
            // weighs focus and activation requests against it.
            const now = () => GLib.get_monotonic_time();
            global._kvirdla = {
                keyboard: seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE),
                pointer: seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE),
                keys(names) {
                    const syms = names.map(n => Clutter['KEY_' + n]);
                    for (const s of syms) this.keyboard.notify_keyval(now(), s, Clutter.KeyState.PRESSED);
                    for (const s of syms.reverse()) this.keyboard.notify_keyval(now(), s, Clutter.KeyState.RELEASED);
                },
                move(x, y) {
                    // The hand comes from a little below: a press where the
                    // pointer already stood finds no window entered.
                    this.pointer.notify_absolute_motion(now(), x, y + 6);
                    this.pointer.notify_absolute_motion(now(), x, y);
                },
                click() {
                    this.pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
                    this.pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
                },
            };
        }
        return global._kvirdla;
    })()"""

    def keys(self, *names):
        """Keys pressed together on the shell's virtual keyboard (Clutter's
        key names: "Alt_L", "F4", "space"), as a hand presses them: the
        shell's bindings first, then the focused window."""
        self.eval("%s.keys(%s); true" % (self._INPUT, json.dumps(list(names))))

    def click(self, x, y):
        """A click of the shell's virtual pointer, in the compositor's coordinates."""
        self.eval("%s.move(%d, %d); true" % (self._INPUT, x, y))
        # The press comes as a hand's does, after the window under the
        # pointer has heard of it.
        self.eval("%s.click(); true" % self._INPUT)

    def close_key(self):
        """Alt+F4, the shell's close binding."""
        self.keys("Alt_L", "F4")

    def menu_close(self):
        """The window menu's Close: Alt+Space opens the shell's menu of the
        focused window, the keyboard picks Close."""
        self.keys("Alt_L", "space")
        menu = "imports.ui.main.wm._windowMenuManager._manager.activeMenu"
        wait_until(lambda: self.eval("!!%s" % menu), "the window menu", 10, 0.05)
        self.eval('%s._getMenuItems().find(i => i.label && i.label.text === "Close").grab_key_focus(); true' % menu)
        self.keys("Return")

    def wait_drawn(self, window):
        """Until the shell draws the window and takes no input itself: it
        may report a window it restores unminimised and focused before it
        shows it, and a click meanwhile lands on what was there before."""
        # Nor does a click reach a window while the shell holds its input
        # (its switcher, on its way out after Alt+Tab).
        wait_until(lambda: self.eval(
            "imports.ui.main.modalCount === 0 && "
            "global.get_window_actors().some(a => { const w = a.get_meta_window(); return w.get_pid() === %d && "
            "w.get_title() === %s && a.visible && a.is_mapped() && !w.minimized; })" % (window.pid, json.dumps(window.title))),
            "the shell to draw %r" % window.title, 10, 0.05)

    def close_box(self, window):
        """A click on the close box: Qt draws it for a Wayland window (at
        the frame's right, its title bar 30 pixels high), mutter for an X
        window (its title bar's right end)."""
        self.wait_drawn(window)
        x, y, w, _ = window.frame
        if window.x11:
            x, y = x + w - 24, y + 20
        else:
            x, y = x + w - 17, y + 15
        self.wait_reachable(window, x, y)
        self.click(x, y)

    def wait_reachable(self, window, x, y):
        """Until a click at (x, y) goes to the window: the shell's own
        actors (its switcher, on its way out after Alt+Tab) take it first."""
        wait_until(lambda: self.eval(
            "(() => { const Clutter = imports.gi.Clutter; const Meta = imports.gi.Meta;"
            " let a = global.stage.get_actor_at_pos(Clutter.PickMode.REACTIVE, %d, %d);"
            " while (a && !(a instanceof Meta.WindowActor)) a = a.get_parent();"
            " return !!a && a.get_meta_window().get_pid() === %d && a.get_meta_window().get_title() === %s; })()"
            % (x, y, window.pid, json.dumps(window.title))),
            "a click at (%d, %d) to reach %r" % (x, y, window.title), 10, 0.05)

    def _app(self):
        return ("imports.gi.Shell.WindowTracker.get_default().get_window_app("
                "global.get_window_actors().map(a => a.get_meta_window()).find(w => w.get_pid() === %d))")

    def dock(self, pid):
        """The dock's (the dash's) click on the program's icon: the app's
        most recent window comes back, the others are raised; with the
        click's time, which an Eval has none of."""
        self.eval("%s.activate_window(null, global.display.get_current_time_roundtrip()); true" % (self._app() % pid))

    def switcher(self):
        """Alt+Tab: the shell's application switcher, released at once."""
        self.keys("Alt_L", "Tab")

    def restore_at_minimise(self, pid):
        """Arms the shell to restore the program the moment it minimises one
        of its windows, within the same turn of its main loop: mutter then
        never shows the minimise to an X client (WM_STATE stays Normal),
        as under load when the user's restore comes quickly."""
        # Also on a window the shell takes on after this (the entry, shown
        # as the program starts).
        self.eval("""(() => {
            const pid = %d;
            const ids = [];
            const arm = w => ids.push([w, w.connect('notify::minimized', () => {
                if (!w.minimized)
                    return;
                ids.forEach(([o, id]) => o.disconnect(id));
                const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
                app.activate_window(w, global.display.get_current_time_roundtrip());
            })]);
            global.get_window_actors().map(a => a.get_meta_window()).filter(w => w.get_pid() === pid).forEach(arm);
            ids.push([global.display, global.display.connect('window-created', (d, w) => {
                if (w.get_pid() === pid)
                    arm(w);
            })]);
            return true;
        })()""" % pid)

    def minimize(self, pid):
        """The shell's minimise of a program's windows, as its window menu's."""
        self.eval("global.get_window_actors().map(a => a.get_meta_window()).filter(w => w.get_pid() === %d)"
                  ".forEach(w => w.minimize()); true" % pid)

    def minimizable(self, pid):
        """Whether the shell minimises the program's first window at all
        (mutter refuses a window whose frame offers no minimise)."""
        return self.eval("global.get_window_actors().map(a => a.get_meta_window())"
                         ".filter(w => w.get_pid() === %d).every(w => w.can_minimize())" % pid)

    def unminimize(self, pid):
        """A plain unminimise, with no activation (an extension's, a script's)."""
        self.eval("global.get_window_actors().map(a => a.get_meta_window()).filter(w => w.get_pid() === %d)"
                  ".forEach(w => w.unminimize()); true" % pid)

    def disarm(self):
        """Nothing is left armed: the shell's handler goes as it fires."""

    def restore_and_close(self, pid):
        """The dock's restore and, in the same turn of the shell's main loop,
        its close of the window it restored (as a close from the window
        menu right after the dock): the close reaches the program before
        anything of the restore does."""
        self.eval("""(() => {
            const app = %s;
            const w = app.get_windows()[0];
            app.activate_window(w, global.display.get_current_time_roundtrip());
            w.delete(global.display.get_current_time_roundtrip());
            return true;
        })()""" % (self._app() % pid))


class KWinSession(Session):
    """KWin, on a virtual framebuffer, with XWayland."""

    name = "kwin-wayland"
    fake_input = None
    packages = ["kwin-wayland", "kwin-style-breeze", "libkf5screen-bin", "qtwayland5", "libglib2.0-bin", "dbus-daemon", "xwayland"]
    tools = Session.tools + ["kwin_wayland", "kscreen-doctor"]

    def _start(self):
        sizes = {(m.width, m.height) for m in self.layout}
        if len(sizes) != 1:
            raise Failure("KWin's virtual outputs all have one size")
        width, height = sizes.pop()
        self._kept = []  # the scripts kept loaded (script(keep=True))
        report = os.path.join(self.home, "display")
        starter = os.path.join(self.home, "report-display")
        # KWin starts the programs named on its command line once XWayland
        # is up, with its DISPLAY: this one writes it down.
        with open(starter, "w") as out:
            out.write('#!/bin/sh\necho "$DISPLAY $XAUTHORITY" > %s.new && mv %s.new %s\n' % (report, report, report))
        os.chmod(starter, 0o755)
        # QPainter: no OpenGL to emulate. Its fake input (the tests'
        # keyboard on Wayland) goes to clients without a desktop file too.
        env = dict(self.env, KWIN_COMPOSE="Q", KWIN_WAYLAND_NO_PERMISSION_CHECKS="1")
        self._spawn([self._kwin_binary(), "--virtual", "--xwayland", "--no-lockscreen", "--socket", self.wayland_display,
                     "--width", str(width), "--height", str(height), "--output-count", str(len(self.layout)), starter],
                    self.name + ".log", env=env)

        def reported():
            self._alive()
            if not os.path.exists(report):
                return None
            with open(report) as f:
                return f.read().split() or None

        values = wait_until(reported, "KWin to start XWayland", 90, 0.1)
        self.display = values[0]
        self.xauthority = values[1] if len(values) > 1 else None
        wait_until(lambda: "org.kde.KWin" in self.run("gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                                                     "--object-path", "/org/freedesktop/DBus", "--method",
                                                     "org.freedesktop.DBus.ListNames"), "KWin on the bus", 30, 0.1)

    def _kwin_binary(self):
        """kwin_wayland, or a copy of it without its file capability where
        exec would refuse that (the capability bounding set lacks
        cap_sys_resource, as in many containers)."""
        binary = shutil.which("kwin_wayland")
        with open("/proc/self/status") as status:
            bounding = int(re.search(r"^CapBnd:\s*([0-9a-f]+)", status.read(), re.M).group(1), 16)
        cap_sys_resource = 24
        if bounding & (1 << cap_sys_resource):
            return binary
        copy = os.path.join(self.home, "kwin_wayland")
        shutil.copyfile(binary, copy)  # file capabilities are not copied
        os.chmod(copy, 0o755)
        return copy

    # KWin lays its outputs out in logical pixels, a scaled output's size
    # divided by its scale; XWayland gets them all at the largest scale.
    def units(self, index):
        return self.layout[index].scale

    def _x_rect(self, monitor):
        scale = max(m.scale for m in self.layout)
        return tuple(round(v * scale) for v in (monitor.x, monitor.y, monitor.width / monitor.scale, monitor.height / monitor.scale))

    def kscreen(self, *args):
        """kscreen-doctor on the session's outputs."""
        env = dict(self.env, WAYLAND_DISPLAY=self.wayland_display, QT_QPA_PLATFORM="wayland", KSCREEN_BACKEND_INPROCESS="1")
        return re.sub(r"\x1b\[[0-9;]*m", "", self.run("kscreen-doctor", *args, env=env))

    def monitors(self):
        """KWin's outputs: [(rect, primary)], the primary of priority 1."""
        found = []
        for match in re.finditer(r"^Output: \d+ \S+ .*?priority (\d+).*?Geometry: (-?\d+),(-?\d+) (\d+)x(\d+)", self.kscreen("-o"), re.M):
            priority, x, y, w, h = (int(v) for v in match.groups())
            found.append(((x, y, w, h), priority == 1))
        return found

    def _arrange(self):
        outputs = re.findall(r"^Output: \d+ (\S+)", self.kscreen("-o"), re.M)
        if len(outputs) != len(self.layout):
            raise Failure("KWin has %d outputs, %d were asked for" % (len(outputs), len(self.layout)))
        args = []
        for i, (name, m) in enumerate(zip(outputs, self.layout)):
            args.append("output.%s.position.%d,%d" % (name, m.x, m.y))
            if m.scale != 1.0:
                args.append("output.%s.scale.%g" % (name, m.scale))
        args.append("output.%s.priority.1" % outputs[self.primary])
        self.kscreen(*args)
        wanted = sorted(((m.x, m.y, int(m.width / m.scale), int(m.height / m.scale)), i == self.primary) for i, m in enumerate(self.layout))
        wait_until(lambda: sorted(self.monitors()) == wanted and self._x_layout_ready(), "the outputs as asked", 30, 0.1)

    def script(self, js, timeout=10.0, keep=False):
        """Runs a KWin script; the value it hands to reply(value). A script
        kept stays loaded, its connections with it, until disarm()."""
        token = "KVIRDLA-%d-%d" % (os.getpid(), next(_unique))
        path = os.path.join(self.home, token + ".js")
        with open(path, "w") as out:
            out.write('function reply(value) { print("%s " + JSON.stringify(value)); }\n%s\n' % (token, js))
        log_path = os.path.join(self.home, self.name + ".log")
        # The reply comes after what the log holds now: only the rest is read.
        start = os.path.getsize(log_path)
        self.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript", path, token)
        try:
            self.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.start")
            pattern = re.compile(r"^js: %s (.*)$" % token, re.M)

            def replied():
                self._alive()
                with open(log_path, "rb") as log:
                    log.seek(start)
                    match = pattern.search(log.read().decode(errors="replace"))
                return match.group(1) if match else None

            return json.loads(wait_until(replied, "KWin's script to reply", timeout, 0.05))
        finally:
            if keep:
                self._kept.append(token)
            else:
                self.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.unloadScript", token, check=False)
            os.unlink(path)

    def disarm(self):
        """Unloads the scripts kept, and what they armed."""
        while self._kept:
            self.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.unloadScript", self._kept.pop(), check=False)

    def windows(self):
        found = self.script("""reply(workspace.clientList().map(function (c) {
            var f = c.frameGeometry, area = workspace.clientArea(KWin.ScreenArea, c);
            return [c.caption, [f.x, f.y, f.width, f.height], [area.x, area.y], c.minimized, c.active, c.pid,
                    c.windowId > 0, c.normalWindow || c.dialog, c.skipTaskbar, String(c.resourceClass)];
        }));""")
        return [Window(title, tuple(frame), self.monitor_index(place), *rest) for title, frame, place, *rest in found]

    # ------------------------------------------------------------ KWin's own routes

    def shortcut(self, name):
        """One of KWin's global shortcuts, as kglobalaccel invokes it on its key."""
        self.call("org.kde.kglobalaccel", "/component/kwin", "org.kde.kglobalaccel.Component.invokeShortcut", name)

    def keys(self, *names):
        """Keys pressed together on KWin's fake input (fake_input.py), as a
        hand presses them: KWin's shortcuts first, then the focused window."""
        if self.fake_input is None:
            self.fake_input = FakeInput(self.runtime, self.wayland_display)
        self.fake_input.keys(*names)

    def close_key(self):
        """Alt+F4: KWin's Window Close shortcut."""
        self.shortcut("Window Close")

    def close_box(self, window):
        """The close box's action on the window (KWin's decoration asks the
        window to close, as its button does)."""
        self.script("workspace.clientList().filter(function (c) { return c.pid === %d && c.caption === %s; })"
                    ".forEach(function (c) { c.closeWindow(); }); reply(true);" % (window.pid, json.dumps(window.title)))

    def dock(self, pid):
        """The task manager's click on the program's entry: KWin activates
        the program's most recent window (and unminimises it)."""
        self.script("var w = workspace.clientList().filter(function (c) { return c.pid === %d && (c.normalWindow || c.dialog); });"
                    "if (w.length) workspace.activeClient = w[w.length - 1]; reply(true);" % pid)

    def switcher(self):
        """Alt+Tab: KWin's Walk Through Windows, one step (no modifier held)."""
        self.shortcut("Walk Through Windows")

    def restore_at_minimise(self, pid):
        """Arms KWin to restore the program the moment it minimises one of
        its windows, before it has told any client of the minimise."""
        # Out of KWin's own minimise, at its next turn: activated inside its
        # signal, KWin left the window's transients unmapped.
        self.script("var done = false; var timer = new QTimer(); timer.singleShot = true; timer.interval = 0;"
                    " function arm(c) { if (c.pid !== %d) return; c.minimizedChanged.connect(function () {"
                    " if (!c.minimized || done) return; done = true;"
                    " timer.timeout.connect(function () { workspace.activeClient = c; }); timer.start(); }); }"
                    " workspace.clientList().forEach(arm); workspace.clientAdded.connect(arm); reply(true);" % pid, keep=True)

    def restore_and_close(self, pid):
        """The task manager's restore and, in the same step, the close of the
        window it restored: the close reaches the program before anything
        of the restore does."""
        self.script("var w = workspace.clientList().filter(function (c) { return c.pid === %d && (c.normalWindow || c.dialog); });"
                    "if (w.length) { var c = w[w.length - 1]; workspace.activeClient = c; c.closeWindow(); } reply(true);" % pid)

    def minimizable(self, pid):
        """Whether KWin minimises the program's windows at all."""
        return self.script("reply(workspace.clientList().filter(function (c) { return c.pid === %d; })"
                           ".every(function (c) { return c.minimizable; }));" % pid)

    def minimize(self, pid):
        """KWin's minimise of a program's windows, as its window menu's."""
        self.script("workspace.clientList().filter(function (c) { return c.pid === %d; })"
                    ".forEach(function (c) { c.minimized = true; }); reply(true);" % pid)

    def unminimize(self, pid):
        """A plain unminimise, as a pager's or a script's."""
        self.script("workspace.clientList().filter(function (c) { return c.pid === %d; })"
                    ".forEach(function (c) { c.minimized = false; }); reply(true);" % pid)


SESSIONS = {cls.name: cls for cls in (GnomeSession, KWinSession)}
