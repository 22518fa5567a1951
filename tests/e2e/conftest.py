"""The desktops the end-to-end cases run on, as fixtures: an X server with a
window manager, started once for the cases under that manager, and the
program started afresh for each case. The managers and the Wayland sessions
are parameters (`pytest tests/e2e -k "icewm and quick_cycles"`)."""

import os
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pytest  # noqa: E402
import desktop as desktop_module  # noqa: E402
import e2e  # noqa: E402
from harness import asked_desktops, case_name, chosen_desktops, failed  # noqa: E402
from tiling import DESKTOPS as TILING  # noqa: E402
from wayland_session import SESSIONS  # noqa: E402

MANAGERS = desktop_module.WINDOW_MANAGERS
# What each tiling desktop is started with.
TILING_TOOLS = {"i3": ["i3", "i3-msg"], "sway-wayland": ["sway", "swaymsg", "wtype"], "sway-xwayland": ["sway", "swaymsg", "wtype", "Xwayland"]}


def pytest_configure(config):
    known = list(MANAGERS) + list(SESSIONS) + list(TILING)
    unknown = [n for n in asked_desktops(config) if n not in known]
    if unknown:
        raise pytest.UsageError("no window manager or session %s (known: %s)" % (", ".join(unknown), ", ".join(known)))


def pytest_generate_tests(metafunc):
    """Each case that takes `wm` runs under every manager asked for (of
    those its `managers` mark names); each that takes `session_name` in
    every Wayland session asked for, each that takes `tiling_name` on every
    tiling desktop."""
    if "wm" in metafunc.fixturenames:
        only = metafunc.definition.get_closest_marker("managers")
        names = [n for n in chosen_desktops(metafunc.config, MANAGERS) if not only or n in only.args]
        metafunc.parametrize("wm", names, indirect=True, scope="session")
    if "session_name" in metafunc.fixturenames:
        metafunc.parametrize("session_name", chosen_desktops(metafunc.config, SESSIONS), indirect=True, scope="session")
    if "tiling_name" in metafunc.fixturenames:
        metafunc.parametrize("tiling_name", chosen_desktops(metafunc.config, TILING), indirect=True, scope="session")


@pytest.fixture(scope="session")
def wm(request):
    """A window manager's name, once it is known to be installed."""
    manager = MANAGERS[request.param]
    if not shutil.which(manager.command[0]):
        pytest.skip("%s is not installed (scripts/test-desktops %s installs it)" % (manager.name, manager.name))
    return request.param


@pytest.fixture(scope="session")
def session_name(request):
    missing = [t for t in SESSIONS[request.param].tools if not shutil.which(t)]
    if missing:
        pytest.skip("%s lacks %s (scripts/test-desktops %s installs it)" % (request.param, ", ".join(missing), request.param))
    return request.param


@pytest.fixture(scope="session")
def tiling_name(request):
    missing = [t for t in TILING_TOOLS[request.param] if not shutil.which(t)]
    if missing:
        pytest.skip("%s lacks %s (scripts/test-desktops %s installs it)" % (request.param, ", ".join(missing), request.param))
    return request.param


@pytest.fixture(scope="session")
def desktop_started(wm, artifacts):
    """Xvfb and the window manager, for every case under that manager."""
    with desktop_module.Desktop(artifacts and os.path.join(artifacts, wm), wm) as started:
        yield started


@pytest.fixture
def desktop(desktop_started, request):
    """The desktop, named after the case; what the screen showed is kept
    when the case fails."""
    desktop_started.case, desktop_started.failure_shot = case_name(request.node), None
    yield desktop_started
    if failed(request):
        desktop_started.save_failure()
    desktop_started.park_pointer()


@pytest.fixture
def run(desktop, program, tmp_path, request):
    """The program started afresh, its question window on screen and
    holding the keyboard; its log beside the case's screenshot."""
    log = os.path.join(desktop.artifacts or str(tmp_path), desktop.case + ".log")
    os.makedirs(os.path.dirname(log), exist_ok=True)
    request.node.program_log = log
    session = e2e.Session(desktop, [program], log)
    yield session
    # What the screen showed of the program, before it ends.
    if failed(request):
        desktop.save_failure()
    session.program.stop()
