"""What a person hears: the built program on a virtual desktop with the
screen reader Orca, walked by keyboard, each step checked against what Orca
speaks.

    dbus-run-session -- /usr/bin/python3 -m pytest tests/a11y/test_orca.py [--plain PLAIN] [--locale LOCALE] [--show]

The session bus starts the accessibility bus; Orca runs on the desktop with a
fresh home (its defaults), its debug log at the INFO level written line by
line: each utterance is one "SPEECH OUTPUT: '...'" line, and that log is what
the cases read. Its speech goes through speech-dispatcher and espeak-ng to
ALSA's null device. Orca runs with the Python of its own launcher, which has
its bindings. --show prints what Orca said at each step and keeps its log
in /tmp; --plain names a plain Qt Widgets window of the options window's
layout, walked the same way for comparison; --locale runs Orca and the
program in another locale, to listen (the other cases expect Orca's English).
"""

import gettext
import os
import re
import shutil
import subprocess
import tempfile

import pytest
from desktop import OPTIONS, QUESTION, THANKS, Failure, Program, wait_until

# speech-dispatcher with espeak-ng only, its sound to ALSA's null device (the
# desktop has no sound card, and speech-dispatcher aborts without one).
SPEECHD_CONF = """\
LogLevel 3
LogDir "{logs}"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "{language}"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
"""

# Runs Orca's own launcher with its debug log at the INFO level (its --debug
# option logs everything), each line written as it comes. -P: a run from this
# directory must not take this file for Orca's package.
ORCA_LAUNCH = """\
import runpy, sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")
launcher = sys.argv[2]
sys.argv = [launcher] + sys.argv[3:]
runpy.run_path(launcher, run_name="__main__")
"""

# The text, then the voice: a key's echo has a blank between them.
UTTERANCE = re.compile(r"^[0-9:.]+ - SPEECH OUTPUT: '(.*)'( ?)(\{[^{}]*\}|\[.*\])?$")


def locale_env(desktop, locale):
    """The environment that selects the locale, built into the desktop's home
    with localedef where the system does not have it."""
    env = dict(LC_ALL=locale, LANG=locale)
    if locale in ("C", "C.UTF-8", "POSIX"):
        return env
    wanted = locale.lower().replace("utf-8", "utf8")
    if wanted not in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split():
        path = os.path.join(desktop.home, "locales")
        if not os.path.isdir(os.path.join(path, locale)):
            name, _, charset = locale.partition(".")
            os.makedirs(path, exist_ok=True)
            subprocess.run(["localedef", "-i", name, "-f", charset or "UTF-8", os.path.join(path, locale)], check=True)
        env["LOCPATH"] = path
    return env


def launcher_python(launcher):
    """The interpreter named on the launcher's #! line."""
    with open(launcher, "rb") as script:
        first = script.readline().decode().strip()
    if not first.startswith("#!"):
        raise Failure("%s names no interpreter" % launcher)
    return first[2:].split()


class Speech:
    """What Orca has said, read from its debug log; its echo of keys and of
    typed characters left out."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def all(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                lines = log.read().split("\n")
        except FileNotFoundError:
            return []
        said = []
        for line in lines[:-1]:  # the last may be half written
            match = UTTERANCE.match(line)
            if match and not match.group(2):  # "' {" marks a key's echo
                said.append(match.group(1))
        return said

    def since_mark(self):
        return self.all()[self.mark :]

    def take(self):
        """What was said since the last take, from then on forgotten."""
        said = self.all()
        new, self.mark = said[self.mark :], len(said)
        return new

    def wait_for(self, what, predicate, timeout=20.0):
        """Waits until what was said since the last take satisfies predicate."""
        return wait_until(lambda: predicate(self.since_mark()), what, timeout)


class Orca:
    """Orca and speech-dispatcher on the desktop, with a home of their own."""

    def __init__(self, desktop, locale, show=False):
        self.locale = locale
        self.show = show
        launcher = shutil.which("orca")
        if not launcher or not shutil.which("speech-dispatcher"):
            raise Failure("orca or speech-dispatcher is missing: run scripts/setup")
        self.home = tempfile.mkdtemp(prefix="orca-", dir=desktop.home)
        config = os.path.join(self.home, ".config")
        runtime = os.path.join(self.home, "runtime")
        logs = os.path.join(self.home, "speechd-logs")
        for path in (os.path.join(config, "speech-dispatcher"), logs):
            os.makedirs(path)
        os.mkdir(runtime, 0o700)
        language = locale.split("_")[0] if "_" in locale else "en"
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF.format(logs=logs, language=language))
        self.env = dict(
            desktop.env,
            **locale_env(desktop, locale),
            HOME=self.home,
            XDG_CONFIG_HOME=config,
            XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
            XDG_RUNTIME_DIR=runtime,
            DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"],
        )
        self.processes = []
        self.log = os.path.join(self.home, "orca.log")
        self.speech = Speech(self.log)
        self.output = os.path.join(self.home, "output")
        try:
            self._start(launcher, runtime)
        except BaseException:
            self.stop()
            raise

    def _start(self, launcher, runtime):
        output = open(self.output, "wb")
        # speech-dispatcher of this home's own, at the socket where Orca's
        # client looks, so that it is not spawned behind the test's back.
        speechd = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0"], env=self.env, stdout=output, stderr=subprocess.STDOUT)
        self.processes.append(speechd)
        socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        wait_until(lambda: self._alive(speechd, "speech-dispatcher") and os.path.exists(socket), "speech-dispatcher", 30)
        orca = subprocess.Popen(launcher_python(launcher) + ["-P", "-c", ORCA_LAUNCH, self.log, launcher], env=self.env, stdout=output, stderr=subprocess.STDOUT)
        self.processes.append(orca)
        # It says that it is on ("Screen reader on.") once it listens.
        wait_until(lambda: self._alive(orca, "Orca") and self.speech.all(), "Orca to start", 60)

    def _alive(self, process, name):
        if process.poll() is not None:
            with open(self.output, errors="replace") as output:
                raise Failure("%s ended with exit code %s: %s" % (name, process.returncode, output.read()[-2000:]))
        return True

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()


class Walk:
    """The program started under Orca on the desktop, walked by keys."""

    def __init__(self, desktop, orca, command, title):
        desktop.env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        desktop.env.update(locale_env(desktop, orca.locale))
        self.desktop = desktop
        self.speech = orca.speech
        self.show = orca.show
        self.speech.take()
        self.heard = []  # what was said at each step
        self.program = Program(desktop, command)
        self.program.find_window("^%s$" % re.escape(title), 30)

    def _press(self, keys):
        """Marks the speech so far as heard, then presses keys: a string for
        xdotool to type, or key names."""
        self.speech.take()
        if isinstance(keys, str):
            self.desktop.type(keys)
        else:
            self.desktop.key(*keys)

    def step(self, keys, heard, timeout=30.0):
        """Presses keys (a string for xdotool to type, or key names) and waits
        until Orca has said the last of `heard`; all it said since must be
        `heard`, each once and in order. Entries of `heard` in a tuple may be
        left out (what Orca may pass over while it is behind)."""
        optional = [h for h in heard if isinstance(h, tuple)]
        heard = [h[0] if isinstance(h, tuple) else h for h in heard]
        self._press(keys)
        try:
            said = self.speech.wait_for(
                "Orca to say %r" % heard[-1], lambda said: heard[-1] in said and said, timeout
            )
        except Failure:
            raise Failure("after %s Orca said %r, not %r" % (keys, self.speech.since_mark(), heard)) from None
        if self.show:
            print("  %-24s %r" % (keys, said), flush=True)
        self.heard.append(said)
        if said != heard and said != [h for h in heard if (h,) not in optional]:
            raise Failure("after %s Orca said %r, not %r" % (keys, said, heard))

    def listen(self, keys, facts, timeout, required=True):
        """Presses keys and answers what Orca says until it has said each of
        `facts`. A fact not said within `timeout` fails the step, unless it
        is not `required` (what a plain window may never say)."""
        self._press(keys)
        try:
            self.speech.wait_for("", lambda said: all(heard_times(fact, said) for fact in facts), timeout)
        except Failure:
            if required:
                missed = [fact for fact in facts if not heard_times(fact, self.speech.since_mark())]
                raise Failure("after %s Orca said %r, never %r" % (keys, self.speech.since_mark(), missed)) from None
        said = self.speech.since_mark()
        if self.show:
            print("  %-24s %r" % (keys, said), flush=True)
        return said

    def stop(self):
        self.program.stop()


def heard_times(fact, said):
    """How often a word or words were said."""
    pattern = re.compile(r"(?<!\w)%s(?!\w)" % re.escape(fact))
    return sum(len(pattern.findall(s)) for s in said)


def clearly_heard(facts, said):
    """How many of the facts were said, each once."""
    return sum(1 for fact in facts if heard_times(fact, said) == 1)


@pytest.fixture
def locale(request):
    return request.config.getoption("locale")


@pytest.fixture
def orca(desktop, locale, request):
    """Orca started afresh on the desktop."""
    show = request.config.getoption("show")
    orca = Orca(desktop, locale, show)
    yield orca
    orca.stop()
    if show:
        shutil.copy(orca.log, "/tmp/orca-%s.log" % request.node.name)


# Orca's English is what the walks expect; the locale's walk listens for
# each caption and value once.
english = pytest.mark.skipif("config.getoption('locale') not in ('C', 'C.UTF-8')", reason="expects Orca's English")
in_a_locale = pytest.mark.skipif("config.getoption('locale') in ('C', 'C.UTF-8')", reason="listens in another locale (--locale)")


# Orca 43 says this of an edit field as the focus leaves it: Qt's line edit
# drops its selection on the way out and tells so, and Orca reads a change of
# any object's selection, whether it has the focus or not.
FIELD_LEFT = "Text unselected."

QUESTION_WALK = [
    (["Tab"], ["Ne push button."]),
    # "Ne" does not answer: nothing is said until the focus moves back.
    (["space", "shift+Tab"], ["Ano push button."]),
    (["space"], ["%s frame." % THANKS]),
    (["Tab"], ["Reset push button."]),
    (["Tab"], ["Zavřít push button."]),
    (["Tab"], ["Možnosti push button."]),
    (["space"], ["%s frame." % OPTIONS, "OK push button."]),
]

OPTIONS_WALK = [
    (["Tab"], ["Storno push button."]),
    (["Tab"], ["Použít push button."]),
    (["Tab"], ["Vlastní otázka text.", "%s selected." % QUESTION]),
    (["Tab"], [FIELD_LEFT, "Velikost 85 spin button."]),
    (["Up"], ["86"]),
    (["Tab"], ["Vlastní poděkování text.", "%s selected." % THANKS]),
    (["Tab"], [FIELD_LEFT, "Barva pozadí combo box.", "clBtnFace."]),
    (["Down"], ["clBtnHighlight"]),
    (["Up"], ["clBtnFace"]),
    # Typing picks the first colour whose identifier begins with what was typed.
    # Orca may be reading "c" (clBlack) while "r" comes.
    ("clr", [("clBlack",), "clRed"]),
    (["alt+Down"], ["List with 50 items."]),
    (["Down"], ["clLime."]),
    (["Return"], ["Barva pozadí combo box.", "clLime."]),
    (["Tab"], ["Barva textu combo box.", "clBlack."]),
    # OK applies and hides the window; the question window has the focus back.
    (["Return"], ["%s frame." % THANKS, "Možnosti push button."]),
]


# What a person must hear at each step of the options window's walk: the
# caption, the value, and for an edit field that its text is selected.
OPTIONS_FACTS = [
    ["Storno"],
    ["Použít"],
    ["Vlastní otázka", QUESTION, "selected"],
    ["Velikost", "85"],
    ["86"],
    ["Vlastní poděkování", THANKS, "selected"],
    ["Barva pozadí", "clBtnFace"],
    ["clBtnHighlight"],
    ["clBtnFace"],
    ["clRed"],
    [],
    ["clLime"],
    ["Barva pozadí", "clLime"],
    ["Barva textu", "clBlack"],
]
# The steps where plain Qt's combo box does not say the colour it shows (its
# type-ahead and its open list it does say).
PICKER_STEPS = [6, 7, 8, 12, 13]

OPTIONS_HEARD = []  # what the program's options window said at each step


@english
def test_both_windows_walked_by_keyboard(desktop, orca, program):
    walk = Walk(desktop, orca, [program], QUESTION)
    try:
        orca.speech.wait_for("the question window", lambda said: "Ano push button." in said, 60)
        expect = ["%s frame." % QUESTION, "Ano push button."]
        if orca.speech.since_mark() != expect:
            raise Failure("at the start Orca said %r, not %r" % (orca.speech.since_mark(), expect))
        for keys, heard in QUESTION_WALK + OPTIONS_WALK:
            walk.step(keys, heard)
        OPTIONS_HEARD[:] = walk.heard[len(QUESTION_WALK) :]
    finally:
        walk.stop()


@in_a_locale
def test_every_value_heard_once_in_the_locale(desktop, orca, program, locale):
    """The options window walked in the locale given (Orca in its language,
    speech-dispatcher with that voice): each caption and value heard once."""
    language = locale.partition("_")[0]
    # Orca says of selected text what its own translation has for it.
    orca_texts = gettext.translation("orca", "/usr/share/locale", [language], fallback=True)
    selected = orca_texts.pgettext("text", "selected")
    walk = Walk(desktop, orca, [program], QUESTION)
    try:
        orca.speech.wait_for("the question window", lambda said: any(s.startswith("Ano ") for s in said), 60)
        question_steps = [(["space"], [THANKS]), (["Tab"], ["Reset"]), (["Tab"], ["Zavřít"]), (["Tab"], ["Možnosti"]),
                          (["space"], [OPTIONS, "OK"])]
        for keys, facts in question_steps + list(zip((keys for keys, _ in OPTIONS_WALK), OPTIONS_FACTS)):
            facts = [selected if fact == "selected" else fact for fact in facts]
            said = walk.listen(keys, facts, 30)
            missed = [fact for fact in facts if heard_times(fact, said) != 1]
            if missed:
                raise Failure("after %s Orca said %r: not once %r" % (keys, said, missed))
    finally:
        walk.stop()


@english
def test_plain_qt_is_heard_no_better(desktop, orca, request):
    """The same walk of a plain Qt window of the options window's layout: at
    no step does it say more of what a person must hear, and at the colour
    pickers it says less. It compares with the program's walk, which comes
    first."""
    plain = request.config.getoption("plain")
    if not plain:
        pytest.skip("no plain window named (--plain)")
    if len(OPTIONS_HEARD) != len(OPTIONS_WALK):
        raise Failure("the program's walk did not come through")
    walk = Walk(desktop, orca, [os.path.abspath(plain)], OPTIONS)
    try:
        orca.speech.wait_for("the plain window", lambda said: "OK push button." in said, 60)
        for i, ((keys, _), facts) in enumerate(zip(OPTIONS_WALK, OPTIONS_FACTS)):
            if not facts:
                walk.listen(keys, ["List"], 10, required=False)
                continue
            plain = clearly_heard(facts, walk.listen(keys, facts, 10, required=False))
            ours = clearly_heard(facts, OPTIONS_HEARD[i])
            if ours < plain or (i in PICKER_STEPS and ours <= plain) or ours < len(facts):
                raise Failure(
                    "after %s the program said %r and plain Qt %r of %r"
                    % (keys, OPTIONS_HEARD[i], walk.speech.since_mark(), facts)
                )
    finally:
        walk.stop()
