#!/usr/bin/env python3
"""Checks of the layer's shape that read its files.

names-no-program NAME...: no file of vcl/ names the program (its executable,
its application id, the project), in any case.
"""
import pathlib
import sys

VCL = pathlib.Path(__file__).resolve().parents[2] / "vcl"


def layer_files():
    return sorted(p for p in VCL.rglob("*") if p.is_file())


def names_no_program(names):
    words = {n.lower() for n in names}
    found = []
    for path in layer_files():
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            low = line.lower()
            for word in words:
                if word in low:
                    found.append(f"{path.relative_to(VCL.parent)}:{number}: names '{word}': {line.strip()}")
    return found


def main(argv):
    check, args = argv[1], argv[2:]
    if check == "names-no-program":
        problems = names_no_program(args)
    else:
        sys.exit(f"unknown check {check}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
