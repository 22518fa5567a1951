"""A virtual desktop for driving the built program as a person would.

Xvfb on a free display with a window manager of WINDOW_MANAGERS; the pointer and
the keyboard are xdotool's, the checks are what the desktop shows: window
titles, window states and screenshots, read from the X server itself
(python3-xlib), and the exit code.
"""

import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import time

from Xlib import X
from Xlib import display as xdisplay
from Xlib import error as xerror
from Xlib import ext as xext
from Xlib.protocol import event as xevent

SCREEN = (1280, 1024)

# The program's window titles: the question window's at start and after an
# answer, and the options window's.
QUESTION = "Učím se dobře?"
THANKS = "Děkuji"
OPTIONS = "Možnosti programu Kvirdla 1.0"

# The Czech letters get keys of their own before any program starts: xdotool
# would otherwise remap a spare key for each letter and undo it at once,
# faster than the program reads the new keyboard map.
CZECH_LETTERS = "aacute ccaron dcaron eacute ecaron iacute ncaron oacute rcaron scaron tcaron uacute uring yacute zcaron".split()


# Stretches every timeout, for a program that runs slowly (under valgrind).
TIME_SCALE = 1.0


class Failure(AssertionError):
    pass


def bus_address(read_end):
    """The address a dbus-daemon started with --print-address writes to the
    pipe whose other end it was given, once it listens."""
    with os.fdopen(read_end) as pipe:
        address = pipe.readline().strip()
    if not address:
        raise Failure("a session bus did not start")
    return address


class WindowManager:
    """How to start one window manager on a bare X server."""

    def __init__(self, name, command, package, bus=False, env=None, minimise_key=None, honours_motif=False, shortcut_service=None, files=None,
                 answers_frame_extents=True):
        self.name = name
        self.command = command
        # Files it reads from the home it is given, by their path there.
        self.files = files or {}
        self.packages = package.split()  # the Debian packages that bring it
        self.bus = bus  # it will not run without a session bus
        self.env = env or {}
        self.minimise_key = minimise_key  # its default key that minimises a window
        # It takes _MOTIF_WM_HINTS' functions away from its allowed actions
        # (openbox and KWin keep minimise whatever the hints say).
        self.honours_motif = honours_motif
        # The D-Bus service that holds its global shortcuts (KWin's
        # kglobalaccel). It takes all its key grabs anew when it hears that
        # the keyboard changed, and a key pressed meanwhile reaches the
        # focused window instead (under load, Alt+F4 is lost so): it is
        # started, and the Czech letters bound, before the manager starts.
        self.shortcut_service = shortcut_service
        # It answers _NET_REQUEST_FRAME_EXTENTS where it lists it (see
        # Desktop.wait_manager).
        self.answers_frame_extents = answers_frame_extents


WINDOW_MANAGERS = {
    wm.name: wm
    for wm in (
        WindowManager("openbox", ["openbox", "--sm-disable"], "openbox"),
        WindowManager("icewm", ["icewm"], "icewm", minimise_key="alt+F9", honours_motif=True),
        WindowManager("xfwm4", ["xfwm4", "--compositor=off", "--sm-client-disable"], "xfwm4", bus=True, minimise_key="alt+F9", honours_motif=True),
        WindowManager("metacity", ["metacity", "--sm-disable", "--no-composite"], "metacity", bus=True, env={"GSETTINGS_BACKEND": "memory"}, minimise_key="super+h", honours_motif=True),
        # Its style's wallpaper would be set by fbsetbg, which puts up a
        # message over the windows where no image viewer is installed. It
        # lists _NET_REQUEST_FRAME_EXTENTS but leaves it unanswered.
        WindowManager("fluxbox", ["fluxbox"], "fluxbox", minimise_key="alt+F9", honours_motif=True, files={".fluxbox/overlay": "background: none\n"},
                      answers_frame_extents=False),
        WindowManager("mutter", ["mutter", "--x11", "--sm-disable"], "mutter", bus=True, env={"GSETTINGS_BACKEND": "memory"}, minimise_key="super+h", honours_motif=True),
        # Without its Breeze decoration KWin draws no frames at all.
        WindowManager("kwin", ["kwin_x11"], "kwin-x11 kwin-style-breeze", bus=True, env={"KWIN_COMPOSE": "N", "QT_QPA_PLATFORM": "xcb"}, minimise_key="super+Next", shortcut_service="org.kde.kglobalaccel"),
    )
}


def wait_until(condition, what, timeout=10.0, interval=0.02):
    """Polls `condition` until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout * TIME_SCALE
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


def holds(condition, what, seconds=0.3, interval=0.05):
    """Checks that `condition` stays true for a while: for what must not happen."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            raise Failure(what)
        time.sleep(interval)


class Image:
    """An RGB screenshot of the root window."""

    def __init__(self, width, height, rgb):
        self.width, self.height = width, height
        self.data = rgb

    @classmethod
    def from_xbgr(cls, width, height, data):
        """From the server's 32-bit pixels, blue first (a TrueColor screen of
        depth 24, least significant byte first)."""
        rgb = bytearray(width * height * 3)
        rgb[0::3] = data[2::4]
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        return cls(width, height, bytes(rgb))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i : i + 3])

    def pixels(self, rect):
        """Yields (x, y, (r, g, b)) over rect = (x, y, width, height)."""
        left, top, width, height = rect
        for y in range(max(top, 0), min(top + height, self.height)):
            row = (y * self.width) * 3
            for x in range(max(left, 0), min(left + width, self.width)):
                i = row + x * 3
                yield x, y, tuple(self.data[i : i + 3])

    def mask(self, rect, predicate):
        """The points of rect, relative to its corner, whose colour passes."""
        return frozenset((x - rect[0], y - rect[1]) for x, y, c in self.pixels(rect) if predicate(c))

    def crop(self, rect):
        """The raw pixels of rect, row after row, for comparing."""
        left, top, width, height = rect
        stride = self.width * 3
        return b"".join(self.data[y * stride + left * 3 : y * stride + (left + width) * 3] for y in range(top, top + height))

    def save(self, path):
        with open(path, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data)


def dark(colour):
    return max(colour) < 100


def similarity(a, b):
    """Intersection over union of two masks; 1 for two empty masks."""
    if not a and not b:
        return 1.0
    return len(a & b) / len(a | b)


def bounding_box(mask):
    if not mask:
        return None
    xs = [x for x, _ in mask]
    ys = [y for _, y in mask]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def start_xvfb(log):
    """Xvfb on a display it picks itself: (process, ":N")."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        # -maxclients fixes the split of window ids between clients (see
        # Desktop.client_windows).
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-dpi", "96", "-nolisten", "tcp", "-maxclients", "256"],
        pass_fds=(write_end,),
        stdout=subprocess.DEVNULL,
        stderr=log,
    )
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    os.set_blocking(read_end, False)
    while not number.endswith(b"\n"):
        if xvfb.poll() is not None or time.monotonic() > deadline:
            os.close(read_end)
            xvfb.kill()
            xvfb.wait()
            raise Failure("Xvfb did not start")
        try:
            chunk = os.read(read_end, 16)
        except BlockingIOError:
            chunk = b""
        number += chunk
        if not chunk:
            time.sleep(0.02)
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


# With 256 clients the X server gives each client the ids that share the
# bits above these.
CLIENT_ID_MASK = 0x1FFFFF

MAP_STATES = {X.IsUnmapped: "IsUnMapped", X.IsUnviewable: "IsUnviewable", X.IsViewable: "IsViewable"}
WM_STATES = {0: "Withdrawn", 1: "Normal", 3: "Iconic"}


class XServer:
    """The X server's own view of its windows, read over a connection of
    the tests' own. A window that goes away while it is read reads as
    missing."""

    def __init__(self, name, extensions=(), xauthority=None):
        # The core protocol is what is read, and the extensions named.
        # python3-xlib 0.33 takes up every extension the server lists, and on
        # some (XWayland's) fails to file their events: only those named are.
        # It finds the server's cookie where XAUTHORITY says.
        known, xext.__extensions__ = xext.__extensions__, [e for e in xext.__extensions__ if e[0] in extensions]
        authority = os.environ.get("XAUTHORITY")
        if xauthority:
            os.environ["XAUTHORITY"] = xauthority
        try:
            self.display = xdisplay.Display(name)
        finally:
            xext.__extensions__ = known
            if xauthority:
                os.environ.pop("XAUTHORITY") if authority is None else os.environ.__setitem__("XAUTHORITY", authority)
        self.root = self.display.screen().root
        self._atoms = {}
        self._names = {}

    def close(self):
        self.display.close()

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.display.intern_atom(name)
        return self._atoms[name]

    def atom_name(self, atom):
        if atom not in self._names:
            self._names[atom] = self.display.get_atom_name(atom)
        return self._names[atom]

    def window(self, wid):
        return self.root if wid is None else self.display.create_resource_object("window", wid)

    def property(self, wid, name):
        """The property's value (a list of numbers, or bytes), None where the
        window has none or is gone. wid None: the root window."""
        try:
            prop = self.window(wid).get_full_property(self.atom(name), X.AnyPropertyType)
        except xerror.XError:
            return None
        if prop is None:
            return None
        return prop.value if isinstance(prop.value, bytes) else list(prop.value)

    def atoms(self, wid, name):
        """A property that lists atoms, by their names; empty where missing."""
        value = self.property(wid, name)
        return [self.atom_name(a) for a in value] if isinstance(value, list) else []

    def text(self, wid):
        """The window's title: _NET_WM_NAME, or WM_NAME where it has none."""
        value = self.property(wid, "_NET_WM_NAME")
        if value is None:
            value = self.property(wid, "WM_NAME")
            return value.decode("latin-1") if isinstance(value, bytes) else ""
        return value.decode("utf-8", errors="replace") if isinstance(value, bytes) else ""

    def tree(self):
        """Every window below the root, each before its children."""
        found = []

        def walk(window):
            try:
                children = window.query_tree().children
            except xerror.XError:
                return
            for child in children:
                found.append(child.id)
                walk(child)

        walk(self.root)
        return found

    def children(self, wid):
        try:
            return [w.id for w in self.window(wid).query_tree().children]
        except xerror.XError:
            return []

    def top_level(self, wid):
        """The child of the root that holds the window (a manager's frame,
        or the window itself)."""
        while True:
            try:
                parent = self.window(wid).query_tree().parent
            except xerror.XError:
                return wid
            if parent.id == self.root.id or not parent.id:
                return wid
            wid = parent.id

    def attributes(self, wid):
        try:
            return self.window(wid).get_attributes()
        except xerror.XError:
            return None

    def geometry(self, wid):
        """The window's inside on the screen and its map state, or None."""
        window = self.window(wid)
        try:
            attributes = window.get_attributes()
            geometry = window.get_geometry()
            border = geometry.border_width
            place = self.root.translate_coords(window, -border, -border)
        except xerror.XError:
            return None
        return (place.x, place.y, geometry.width, geometry.height), MAP_STATES.get(attributes.map_state)

    def request_frame_extents(self):
        """Asks the window manager for the frame extents of an unmapped window
        of the tests' own, its last answer cleared first."""
        if not hasattr(self, "_probe"):
            self._probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self._probe.delete_property(self.atom("_NET_FRAME_EXTENTS"))
        message = xevent.ClientMessage(window=self._probe, client_type=self.atom("_NET_REQUEST_FRAME_EXTENTS"), data=(32, [0] * 5))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.flush()

    def frame_extents_answered(self):
        return self.property(self._probe.id, "_NET_FRAME_EXTENTS") is not None

    def monitors(self):
        """The monitors RandR tells X clients of: [((x, y, width, height), primary)]."""
        return [((m.x, m.y, m.width_in_pixels, m.height_in_pixels), bool(m.primary)) for m in self.root.xrandr_get_monitors().monitors]

    def focus(self):
        focus = self.display.get_input_focus().focus
        return focus.id if hasattr(focus, "id") else 0

    def pointer(self):
        reply = self.root.query_pointer()
        return reply.root_x, reply.root_y

    def screenshot(self, width, height):
        image = self.root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.from_xbgr(width, height, image.data)

    def window_image(self, wid):
        """A window's own contents, None where it is not mapped."""
        window = self.window(wid)
        try:
            geometry = window.get_geometry()
            image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        except xerror.XError:
            return None
        return Image.from_xbgr(geometry.width, geometry.height, image.data)


class Desktop:
    """Xvfb and a window manager, started on a free display and torn down on exit."""

    def __init__(self, artifacts=None, wm="openbox"):
        self.wm = WINDOW_MANAGERS[wm]
        self.artifacts = artifacts
        self.processes = []
        self.env = None
        self.home = None
        self.x = None  # the tests' own connection to the X server
        self.case = "desktop"
        self.failure_shot = None

    def __enter__(self):
        for tool in ("Xvfb", self.wm.command[0], "xdotool", "xev", "xmodmap", "import", "wmctrl"):
            if not shutil.which(tool):
                raise Failure(tool + " is missing: run scripts/setup")
        self.home = tempfile.mkdtemp(prefix="kvirdla-e2e-")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        xvfb, display = start_xvfb(open(os.path.join(self.home, "xvfb.log"), "wb"))
        self.processes.append(xvfb)
        self.x = XServer(display)

        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"):
            self.env.pop(name, None)
        self.env.update(
            DISPLAY=display,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(self.home, "config"),
            XDG_CACHE_HOME=os.path.join(self.home, "cache"),
            QT_QPA_PLATFORM="xcb",
            LC_ALL="C.UTF-8",
            # The desktop model's trace, in each case's log among the artifacts.
            QT_LOGGING_RULES="vcl.desktop.debug=true",
            # No session bus on this desktop: say so, rather than have the
            # bus library try to start one.
            DBUS_SESSION_BUS_ADDRESS="disabled:",
        )
        if self.wm.shortcut_service:
            self._bind_czech_letters()
        wm_env = dict(self.env, HOME=self.home, **self.wm.env)
        for path, text in self.wm.files.items():
            os.makedirs(os.path.dirname(os.path.join(self.home, path)), exist_ok=True)
            with open(os.path.join(self.home, path), "w") as file:
                file.write(text)
        if self.wm.bus:
            wm_env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus()
        if self.wm.shortcut_service:
            self.run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                     "org.freedesktop.DBus.StartServiceByName", "string:" + self.wm.shortcut_service, "uint32:0", env=wm_env)
        if self.wm.shortcut_service:
            self._first_key()
        log = open(os.path.join(self.home, self.wm.name + ".log"), "wb")
        # openbox now and then gives up on a display that has just come up
        # ("Failed to open the display"): a manager that ends before it
        # holds the screen is started again.
        for _ in range(5):
            manager = subprocess.Popen(self.wm.command, env=wm_env, stdout=log, stderr=subprocess.STDOUT)
            self.processes.append(manager)
            if wait_until(self._wm_ready, self.wm.name, 60) == "claimed":
                break
            self.processes.pop()
        else:
            raise Failure("%s ended with exit code %s" % (self.wm.name, manager.returncode))
        self._wait_managing()
        if not self.wm.shortcut_service:
            self._bind_czech_letters()
            self._first_key()
            # The manager takes its key grabs anew at each change of the
            # keyboard map (openbox's "Reloading keyboard bindings"); it has
            # worked through them all once it manages a window mapped after.
            self._wait_managing()
        self.park_pointer()

    def _start_bus(self):
        """A session bus of this desktop's own, for the managers that need one."""
        read_end, write_end = os.pipe()
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d" % write_end],
            pass_fds=(write_end,),
            env=self.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.processes.append(bus)
        os.close(write_end)
        return bus_address(read_end)

    def _wm_ready(self):
        """"claimed" once the manager holds the screen (its check window is on
        the root), "ended" if it has gone."""
        if self.processes[-1].poll() is not None:
            return "ended"
        if self.x.property(None, "_NET_SUPPORTING_WM_CHECK"):
            return "claimed"
        return None

    def _wait_managing(self):
        """Some managers claim the screen before they manage windows, and a
        window mapped in between stays unmanaged: a probe window (xev's) is
        shown, and shown anew, until the manager gives it its WM_STATE."""
        probe = [None, 0.0]

        def managed():
            if any(self.x.text(w) == "Event Tester" and self.wm_state(w) == "Normal" for w in self.x.tree()):
                return True
            if probe[0] is None or time.monotonic() - probe[1] > 3:
                if probe[0]:
                    probe[0].kill()
                    probe[0].wait()
                probe[:] = [subprocess.Popen(["xev", "-geometry", "10x10+0+0"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), time.monotonic()]
            return False

        try:
            wait_until(managed, "%s to manage a window" % self.wm.name, 60)
        finally:
            if probe[0]:
                probe[0].kill()
                probe[0].wait()

    def _first_key(self):
        """The first key sent through XTEST switches the core keyboard over to
        the XTEST device, and the X server tells its clients that the
        keyboard changed; kglobalaccel hears it with the first key it sees
        after it started. A manager that takes its key grabs anew then (see
        WindowManager.shortcut_service) lost the run's first Alt+F4 so: one
        key before the manager starts, seen by the shortcut service, makes
        the change while no grab is held. The server tells it again at the
        first key after the Czech letters are bound; openbox binds its keys
        anew at every change, and a key in the gap goes to the focused
        window as a plain key: where the letters are bound after the manager
        starts, the key follows them."""
        self.run("xdotool", "key", "Shift_L")

    def _bind_czech_letters(self):
        free = [int(n) for n in re.findall(r"^keycode\s+(\d+) =\s*$", self.run("xmodmap", "-pke"), re.M) if int(n) > 8]
        if len(free) < len(CZECH_LETTERS):
            raise Failure("the keyboard map has no room for the Czech letters")
        expressions = []
        for code, letter in zip(free, CZECH_LETTERS):
            expressions += ["-e", "keycode %d = %s %s" % (code, letter, letter[0].upper() + letter[1:])]
        self.run("xmodmap", *expressions)

    def __exit__(self, *exc):
        if self.x:
            self.x.close()
            self.x = None
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
        return False

    def run(self, *command, check=True, env=None):
        result = subprocess.run(command, env=env or self.env, capture_output=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace").strip()))
        return result.stdout.decode(errors="replace")

    # ------------------------------------------------------------ looking

    def screenshot(self, window=None):
        """The screen, or one window's own contents as the program drew them
        (where a compositing manager has yet to draw it, they are not yet on
        the screen); None for a window that is not mapped."""
        return self.x.screenshot(*SCREEN) if window is None else self.x.window_image(window)

    def settled_screenshot(self, rect, timeout=5.0, quiet=0.3):
        """A screenshot once rect has not changed for `quiet` seconds: what a
        negative check may look at. A compositing manager (mutter) draws a
        change some frames after the window did."""
        since = [self.screenshot(), time.monotonic()]

        def settled():
            shot = self.screenshot()
            if shot.crop(rect) != since[0].crop(rect):
                since[:] = [shot, time.monotonic()]
                return None
            return shot if time.monotonic() - since[1] >= quiet * TIME_SCALE else None

        return wait_until(settled, "the screen to settle", timeout, 0.05)

    def save_failure(self):
        """Keeps what the screen shows when a case fails, once per case."""
        if not self.failure_shot:
            self.failure_shot = self.save_screenshot(self.case)

    def save_screenshot(self, name):
        if self.artifacts:
            os.makedirs(self.artifacts, exist_ok=True)
            path = os.path.join(self.artifacts, name + ".png")
            self.run("import", "-window", "root", path, check=False)
            return path
        return None

    def windows_of(self, pid, visible=True):
        """The windows whose _NET_WM_PID is pid, those on screen only where
        `visible`."""
        found = [w for w in self.x.tree() if self.x.property(w, "_NET_WM_PID") == [pid]]
        return [w for w in found if self.map_state(w) == "IsViewable"] if visible else found

    def title(self, window):
        return self.x.text(window)

    def geometry(self, window):
        """The client area on the screen and its map state, or None."""
        return self.x.geometry(window)

    def wm_state(self, window):
        """ICCCM WM_STATE: "Normal", "Iconic", "Withdrawn" or None."""
        value = self.x.property(window, "WM_STATE")
        return WM_STATES.get(value[0]) if value else None

    def net_wm_state(self, window):
        return set(self.x.atoms(window, "_NET_WM_STATE"))

    def supports(self, hint):
        """Whether the window manager lists a hint in _NET_SUPPORTED."""
        return hint in self.x.atoms(None, "_NET_SUPPORTED")

    def root_windows(self, name):
        """A list of windows that the manager keeps on the root (_NET_CLIENT_LIST...)."""
        return list(self.x.property(None, name) or [])

    def client_windows(self, window):
        """Every window of the X client that created `window`, from the whole
        tree, frames of the manager excluded."""
        base = window & ~CLIENT_ID_MASK
        return sorted({w for w in self.x.tree() if w & ~CLIENT_ID_MASK == base})

    def in_front(self, windows):
        """Which of `windows` the screen shows in front, by the X server's
        stacking of the frames that hold them (the managers' own stacking
        lists may say otherwise)."""
        tops = {self.x.top_level(window): window for window in windows}
        # The root's children come bottom to top.
        return next((tops[w] for w in reversed(self.x.children(None)) if w in tops), None)

    def map_state(self, window):
        geometry = self.geometry(window)
        return geometry[1] if geometry else None

    def override_redirect(self, window):
        attributes = self.x.attributes(window)
        return bool(attributes and attributes.override_redirect)

    def allowed_actions(self, window):
        """The manager's _NET_WM_ALLOWED_ACTIONS, None where it reports none."""
        actions = self.x.atoms(window, "_NET_WM_ALLOWED_ACTIONS")
        return {a[len("_NET_WM_ACTION_"):] for a in actions if a.startswith("_NET_WM_ACTION_")} if actions else None

    def motif_hints(self, window):
        """_MOTIF_WM_HINTS as (flags, functions, decorations), or None."""
        value = self.x.property(window, "_MOTIF_WM_HINTS")
        return tuple(value[:3]) if isinstance(value, list) and len(value) >= 3 else None

    def focus(self):
        """The window that holds the X input focus."""
        return self.x.focus()

    def frame_extents(self, window):
        value = self.x.property(window, "_NET_FRAME_EXTENTS")
        return tuple(value) if isinstance(value, list) and len(value) == 4 else (0, 0, 0, 0)

    def active_window(self):
        value = self.x.property(None, "_NET_ACTIVE_WINDOW")
        return value[0] if value else 0

    def wait_manager(self, timeout=10.0):
        """Until the window manager has handled what reached it before now:
        it answers a request for frame extents (_NET_REQUEST_FRAME_EXTENTS)
        for a window of the tests' own, which it handles after every event
        and request that came before. A manager that does not answer that
        request is given a second to do whatever it does."""
        if not self.wm.answers_frame_extents or not self.supports("_NET_REQUEST_FRAME_EXTENTS"):
            time.sleep(1.0 * TIME_SCALE)
            return
        self.x.request_frame_extents()
        wait_until(self.x.frame_extents_answered, "%s to answer a request for frame extents" % self.wm.name, timeout)

    def find_titled(self, title):
        """The first window on screen titled exactly so, or None."""
        return next((w for w in self.x.tree() if self.x.text(w) == title and self.map_state(w) == "IsViewable"), None)

    # ------------------------------------------------------------ acting

    def pointer(self):
        return self.x.pointer()

    def move(self, x, y, steps=4):
        """Moves the pointer in a few steps, as a hand does."""
        x0, y0 = self.pointer()
        for i in range(1, steps + 1):
            self.run("xdotool", "mousemove", str(x0 + (x - x0) * i // steps), str(y0 + (y - y0) * i // steps))

    def click(self, x, y, button=1):
        self.move(x, y)
        self.run("xdotool", "click", str(button))

    def park_pointer(self):
        """Puts the pointer in the screen's corner, away from every window."""
        self.run("xdotool", "mousemove", "2", str(SCREEN[1] - 3))

    def key(self, *keys):
        for k in keys:
            self.run("xdotool", "key", "--delay", "20", k)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "20", text)

    def close_request(self, window):
        """The window manager's close: WM_DELETE_WINDOW, as the close command sends it."""
        self.run("wmctrl", "-i", "-c", hex(window))

    def activate(self, window):
        """_NET_ACTIVE_WINDOW, as a task bar or a window list sends it."""
        self.run("xdotool", "windowactivate", str(window), check=False)

    def minimise(self, window):
        """WM_CHANGE_STATE to iconic, as a pager or a minimise key asks."""
        self.run("xdotool", "windowminimize", str(window), check=False)

    @contextlib.contextmanager
    def other_program(self):
        """Another program's window on the desktop (xev's), for as long as
        the block runs: its window id once the desktop shows it."""
        title = "kvirdla-e2e-other"
        process = subprocess.Popen(["xev", "-name", title, "-geometry", "300x200+20+20"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:

            yield wait_until(lambda: self.find_titled(title), "the other program's window")
        finally:
            process.terminate()
            process.wait()


    @contextlib.contextmanager
    def program_window(self, command, title_pattern):
        """Another program started on the desktop for as long as the block
        runs: the id of its window titled so, once the desktop shows it."""
        program = Program(self, command)
        try:
            yield program.find_window(title_pattern)
        finally:
            program.stop()


class Program:
    """The built program on the desktop, its windows found by their titles."""

    def __init__(self, desktop, command, log_path=None):
        self.desktop = desktop
        self.log = open(log_path, "wb") if log_path else subprocess.DEVNULL
        self.process = subprocess.Popen(command, env=desktop.env, stdout=self.log, stderr=subprocess.STDOUT)

    @property
    def pid(self):
        return self.process.pid

    def alive(self):
        return self.process.poll() is None

    def find_window(self, title_pattern, timeout=15.0, visible=True):
        """The program's window whose title matches, once it is on screen."""
        pattern = re.compile(title_pattern)

        def found():
            if not self.alive():
                raise Failure("the program ended with exit code %s" % self.process.returncode)
            for window in self.desktop.windows_of(self.pid, visible):
                if pattern.search(self.desktop.title(window)):
                    return window
            return None

        return wait_until(found, "a window titled /%s/" % title_pattern, timeout)

    def wait_exit(self, timeout=15.0):
        try:
            return self.process.wait(timeout * TIME_SCALE)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None

    def stop(self):
        if self.alive():
            self.process.kill()
            self.process.wait()
        if self.log is not subprocess.DEVNULL:
            self.log.close()
