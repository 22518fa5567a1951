#!/usr/bin/python3
"""The desktops the end-to-end cases know, for scripts/test-desktops.

Usage: desktops.py managers | sessions | tiling | packages NAME...
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import WINDOW_MANAGERS  # noqa: E402
from tiling import DESKTOPS as TILING  # noqa: E402
from wayland_session import SESSIONS  # noqa: E402


def packages(names):
    """The Debian packages the named managers and sessions need."""
    found = set()
    for name in names:
        if name in WINDOW_MANAGERS:
            manager = WINDOW_MANAGERS[name]
            found.update(manager.packages)
            if manager.bus:  # a session bus for those that will not run without one
                found.add("dbus-daemon")
        elif name in SESSIONS:
            found.update(SESSIONS[name].packages)
        elif name in TILING:
            found.update(TILING[name][1])
        else:
            sys.exit("no window manager or session %r" % name)
    return sorted(found)


def main():
    if sys.argv[1:2] == ["managers"]:
        print("\n".join(WINDOW_MANAGERS))
    elif sys.argv[1:2] == ["sessions"]:
        print("\n".join(SESSIONS))
    elif sys.argv[1:2] == ["tiling"]:
        print("\n".join(TILING))
    elif sys.argv[1:2] == ["packages"]:
        print("\n".join(packages(sys.argv[2:])))
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main())
