"""A virtual desktop for driving the built program as a person would.

Xvfb on a free display with openbox as the window manager; the pointer and
the keyboard are xdotool's, the checks are what the desktop shows: window
titles, window states (xprop), screenshots (ImageMagick's import) and the
exit code. Python's standard library only.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN = (1280, 1024)

# The Czech letters get keys of their own before any program starts: xdotool
# would otherwise remap a spare key for each letter and undo it at once,
# faster than the program reads the new keyboard map.
CZECH_LETTERS = "aacute ccaron dcaron eacute ecaron iacute ncaron oacute rcaron scaron tcaron uacute uring yacute zcaron".split()


# Stretches every timeout, for a program that runs slowly (under valgrind).
TIME_SCALE = 1.0


class Failure(AssertionError):
    pass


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
    """An RGB screenshot, read from ImageMagick's binary PPM."""

    def __init__(self, ppm):
        fields = []
        pos = 0
        while len(fields) < 4:
            while ppm[pos : pos + 1].isspace():
                pos += 1
            if ppm[pos : pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end : end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected screenshot format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1 : pos + 1 + self.width * self.height * 3]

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


class Desktop:
    """Xvfb and openbox, started on a free display and torn down on exit."""

    def __init__(self, artifacts=None):
        self.artifacts = artifacts
        self.processes = []
        self.env = None
        self.home = None
        self.case = "desktop"
        self.failure_shot = None

    def __enter__(self):
        for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xmodmap", "import", "wmctrl"):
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
        # Xvfb picks a free display number itself and writes it to a pipe.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-dpi", "96", "-nolisten", "tcp"],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.home, "xvfb.log"), "wb"),
        )
        self.processes.append(xvfb)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if xvfb.poll() is not None or time.monotonic() > deadline:
                os.close(read_end)
                raise Failure("Xvfb did not start")
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                chunk = b""
            number += chunk
            if not chunk:
                time.sleep(0.02)
        os.close(read_end)
        display = ":" + number.decode().strip()

        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"):
            self.env.pop(name, None)
        self.env.update(
            DISPLAY=display,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(self.home, "config"),
            XDG_CACHE_HOME=os.path.join(self.home, "cache"),
            QT_QPA_PLATFORM="xcb",
            LC_ALL="C.UTF-8",
            # No session bus on this desktop: say so, rather than have the
            # bus library try to start one.
            DBUS_SESSION_BUS_ADDRESS="disabled:",
        )
        openbox = subprocess.Popen(
            ["openbox", "--sm-disable"],
            env=self.env,
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.home, "openbox.log"), "wb"),
        )
        self.processes.append(openbox)
        wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run("xprop", "-root", check=False), "openbox", 20)
        self._bind_czech_letters()
        self.park_pointer()

    def _bind_czech_letters(self):
        free = [int(n) for n in re.findall(r"^keycode\s+(\d+) =\s*$", self.run("xmodmap", "-pke"), re.M) if int(n) > 8]
        if len(free) < len(CZECH_LETTERS):
            raise Failure("the keyboard map has no room for the Czech letters")
        expressions = []
        for code, letter in zip(free, CZECH_LETTERS):
            expressions += ["-e", "keycode %d = %s %s" % (code, letter, letter[0].upper() + letter[1:])]
        self.run("xmodmap", *expressions)

    def __exit__(self, *exc):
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

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace").strip()))
        return result.stdout.decode(errors="replace")

    # ------------------------------------------------------------ looking

    def screenshot(self):
        return Image(subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, capture_output=True, check=True, timeout=30).stdout)

    def settled_screenshot(self, rect, timeout=5.0):
        """A screenshot once rect has stopped changing: what a negative check
        may look at."""
        previous = [self.screenshot()]

        def settled():
            shot = self.screenshot()
            same = shot.crop(rect) == previous[0].crop(rect)
            previous[0] = shot
            return shot if same else None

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
        args = ["xdotool", "search"]
        if visible:
            args.append("--onlyvisible")
        args += ["--pid", str(pid)]
        return [int(w) for w in self.run(*args, check=False).split()]

    def title(self, window):
        return self.run("xdotool", "getwindowname", str(window), check=False).rstrip("\n")

    def geometry(self, window):
        """The client area on the screen and its map state, or None."""
        out = self.run("xwininfo", "-id", str(window), check=False)
        values = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(\S+)$", out, re.M))
        try:
            rect = tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        except (KeyError, ValueError):
            return None
        return rect, values.get("Map State")

    def wm_state(self, window):
        """ICCCM WM_STATE: "Normal", "Iconic", "Withdrawn" or None."""
        match = re.search(r"window state: (\w+)", self.run("xprop", "-id", str(window), "WM_STATE", check=False))
        return match.group(1) if match else None

    def net_wm_state(self, window):
        out = self.run("xprop", "-id", str(window), "_NET_WM_STATE", check=False)
        return set(re.findall(r"_NET_WM_STATE_\w+", out))

    def frame_extents(self, window):
        out = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS", check=False)
        numbers = [int(n) for n in re.findall(r"\d+", out.partition("=")[2])]
        return tuple(numbers) if len(numbers) == 4 else (0, 0, 0, 0)

    def active_window(self):
        out = self.run("xprop", "-root", "_NET_ACTIVE_WINDOW", check=False)
        match = re.search(r"0x[0-9a-f]+", out)
        return int(match.group(0), 16) if match else 0

    # ------------------------------------------------------------ acting

    def pointer(self):
        out = self.run("xdotool", "getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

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
        self.run("xdotool", "windowactivate", str(window), check=False)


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


def run_cases(cases, desktop_factory):
    """Runs each case on one shared desktop; prints PASS/FAIL lines."""
    failed = []
    with desktop_factory() as desktop:
        for case in cases:
            started = time.monotonic()
            desktop.case, desktop.failure_shot = case.__name__, None
            try:
                case(desktop)
            except Exception as error:  # a failed case must not stop the others
                failed.append(case.__name__)
                desktop.save_failure()
                shot = desktop.failure_shot
                print("FAIL %s: %s%s" % (case.__name__, error, " (screenshot %s)" % shot if shot else ""), flush=True)
            else:
                print("PASS %s (%.1f s)" % (case.__name__, time.monotonic() - started), flush=True)
            finally:
                desktop.park_pointer()
    if failed:
        print("%d of %d failed: %s" % (len(failed), len(cases), ", ".join(failed)))
        return 1
    print("all %d passed" % len(cases))
    return 0


if __name__ == "__main__":
    sys.exit("a module: run e2e.py")
