"""What every end-to-end and accessibility case is given: the program, where
its artifacts go, the desktops to run under, the random case's seed."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e"))

import pytest  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def pytest_addoption(parser):
    group = parser.getgroup("kvirdla")
    group.addoption("--program", default=os.path.join(ROOT, "build", "test", "src", "kvirdla"),
                    help="the built program (build/test/src/kvirdla)")
    group.addoption("--bare", help="the plain Qt window set beside the program (bench/bare.cpp; beside the program's build)")
    group.addoption("--artifacts", help="where screenshots and logs of the cases go")
    group.addoption("--desktops", action="append",
                    help="window managers and Wayland sessions to run under, comma-separated (all known by default)")
    group.addoption("--seed", type=int, help="the random case's seed (it prints the one it takes)")
    group.addoption("--plain", help="a plain Qt window of the options window's layout, walked beside the program")
    group.addoption("--locale", default="C.UTF-8", help="the locale the screen reader and the program run in")
    group.addoption("--show", action="store_true", help="print what the screen reader says at each step")
    group.addoption("--summary-file", help="write pytest's summary line to this file too")


@pytest.fixture(scope="session")
def program(request):
    path = os.path.abspath(request.config.getoption("program"))
    if not os.access(path, os.X_OK):
        raise pytest.UsageError("no program at %s: build it, or name it with --program" % path)
    return path


@pytest.fixture(scope="session")
def artifacts(request):
    path = request.config.getoption("artifacts")
    return os.path.abspath(path) if path else None


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """Keeps each phase's report on the case, for fixtures that keep what
    the screen showed when it failed, and puts the end of the program's log
    (the desktop model's trace) under a failure."""
    outcome = yield
    report = outcome.get_result()
    setattr(item, "report_" + report.when, report)
    log = getattr(item, "program_log", None)
    if report.failed and log and os.path.exists(log):
        with open(log, errors="replace") as file:
            tail = file.read().splitlines()[-25:]
        report.sections.append(("the program's log, its end (%s)" % log, "\n".join(tail)))


def pytest_terminal_summary(terminalreporter, exitstatus, config):
    path = config.getoption("summary_file")
    if path:
        parts, _ = terminalreporter.build_summary_stats_line()
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "w") as out:
            out.write(", ".join(text for text, _ in parts) + "\n")
