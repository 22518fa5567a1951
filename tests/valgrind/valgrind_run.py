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
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from desktop import Desktop, Failure, Program  # noqa: E402
from e2e import FORM1, FORM1_WIDTH, FORM2, FORM2_WIDTH, OPTIONS_TITLE, QUESTION, THANKS, Window  # noqa: E402

# Everything runs tens of times slower under memcheck.
SLOW = 120.0
ERROR_EXIT = 99


def walk(desktop, program):
    f1 = Window(desktop, program.find_window("^" + re.escape(QUESTION) + "$", SLOW), FORM1_WIDTH, FORM1)
    desktop.activate(f1.id)
    f1.move_over("ne")
    f1.click("ne")
    f1.wait_title(THANKS, SLOW)

    f1.click("moznosti")
    f2 = Window(desktop, program.find_window(OPTIONS_TITLE, SLOW), FORM2_WIDTH, FORM2)
    f2.click("Edit1")
    desktop.key("ctrl+a")
    desktop.type("Znovu?")
    f2.click("barva_edit")  # opens the list
    desktop.type("clYellow")
    desktop.key("Return")
    f2.click("BitBtn2")  # Použít
    f2.click("OK")

    f1.click("reset")
    f1.wait_title("Znovu?", SLOW)
    f1.move_over("ano")
    f1.click("ano")
    f1.wait_title(THANKS, SLOW)
    f1.click("Button1")  # Zavřít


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
    with Desktop() as desktop:
        program = Program(desktop, command)
        try:
            walk(desktop, program)
            code = program.wait_exit(SLOW)
        except Failure as failure:
            print("FAIL: %s" % failure)
            program.stop()
            code = None
        finally:
            program.stop()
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
