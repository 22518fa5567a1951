"""The desktop the accessibility cases run on: Xvfb and openbox, on the
session bus the run was started with (dbus-run-session), whose
accessibility bus the program and the listeners share."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import pytest  # noqa: E402
from desktop import Desktop  # noqa: E402
from harness import case_name, failed  # noqa: E402


@pytest.fixture(scope="session")
def desktop_started(artifacts):
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        raise pytest.UsageError("run under a session bus of its own: dbus-run-session -- /usr/bin/python3 -m pytest ...")
    with Desktop(artifacts and os.path.join(artifacts, "a11y")) as desktop:
        yield desktop


@pytest.fixture
def desktop(desktop_started, request):
    desktop_started.case, desktop_started.failure_shot = case_name(request.node), None
    yield desktop_started
    if failed(request):
        desktop_started.save_failure()
    desktop_started.park_pointer()
