#!/usr/bin/env python3
"""The program from start to "Zavřít" under valgrind's memcheck.

Usage: valgrind_run.py PROGRAM [--log FILE]

Runs the built program on a virtual desktop under memcheck and walks it as a
person would: the pointer over "Ne", the answer, the options window applied
and hidden, "Reset", another answer, "Zavřít". Passes when the program ends
with exit code 0 and memcheck reports no error and no definite leak outside
what tests/valgrind/system.supp suppresses (inside Qt's, fontconfig's and
the X libraries' own start-up and caches).
"""

import argparse
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import desktop  # noqa: E402
from desktop import Desktop, Failure, wait_until  # noqa: E402
from e2e import THANKS, YELLOW, Session  # noqa: E402

ERROR_EXIT = 99


def walk(s):
    """Each step waits for what the last one shows: the program is slow here,
    and a click must not overtake the one before it."""
    f1 = s.form1
    f1.move_over("ne")
    f1.click("ne")
    f1.wait_title(THANKS)

    f1.click("moznosti")
    s.options()
    # The focus starts on OK: Storno, Použít, Edit1, SpinEdit1, Edit2, barva_edit.
    s.desktop.key("Tab", "Tab", "Tab")
    s.desktop.type("Znovu?")
    s.desktop.key("Tab", "Tab", "Tab")
    s.desktop.type("clYellow")
    s.desktop.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space")  # Použít
    wait_until(lambda: f1.background(s.desktop.screenshot()) == YELLOW, "a yellow background")
    s.desktop.key("Escape")  # Storno
    s.options_hidden()

    f1.click("reset")
    f1.wait_title("Znovu?")
    f1.move_over("ano")
    f1.click("ano")
    f1.wait_title(THANKS)
    f1.click("Button1")  # Zavřít
    return s.program.wait_exit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--log", default="valgrind.log")
    args = parser.parse_args()
    log = os.path.abspath(args.log)
    if not shutil.which("valgrind"):
        print("FAIL: valgrind is missing: run scripts/setup")
        return 1
    command = [
        "valgrind",
        "--tool=memcheck",
        "--error-exitcode=%d" % ERROR_EXIT,
        "--leak-check=full",
        "--show-leak-kinds=definite",
        "--errors-for-leak-kinds=definite",
        "--track-origins=yes",
        "--num-callers=40",
        "--suppressions=" + os.path.join(HERE, "system.supp"),
        "--gen-suppressions=all",
        "--log-file=" + log,
        os.path.abspath(args.program),
    ]
    # Everything runs tens of times slower under memcheck.
    desktop.TIME_SCALE = 12
    code = None
    with Desktop() as virtual:
        try:
            with Session(virtual, command) as session:
                code = walk(session)
        except Failure as failure:
            print("FAIL: %s" % failure)
    with open(log, encoding="utf-8", errors="replace") as f:
        report = f.read()
    summary = re.search(r"ERROR SUMMARY: (\d+) errors", report)
    if code != 0 or not summary or summary.group(1) != "0":
        print(report)
        print("FAIL: exit code %s, %s (log %s)" % (code, summary.group(0) if summary else "no error summary", log))
        return 1
    print("PASS: exit code 0, %s" % summary.group(0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
