#!/usr/bin/env python3
"""Checks of the layer's shape that read its files.

names-no-program NAME...: no file of vcl/ names the program (its executable,
its application id, the project), in any case.

rooms: every include of a file of vcl/ stays in its room or goes to a room
that vcl/README.md's map lets it use, and no rooms use each other in a
circle. A room is a folder the map names; a folder it does not name (such as
private/) belongs to the room around it.
"""
import pathlib
import re
import sys

VCL = pathlib.Path(__file__).resolve().parents[2] / "vcl"
SOURCES = (".cpp", ".h")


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


def read_map():
    """The map's rows: room -> the rooms it may use."""
    rooms = {}
    readme = (VCL / "README.md").read_text(encoding="utf-8")
    row = re.compile(r"^\|\s*`([a-z/]+/)`\s*\|.*\|([^|]*)\|\s*$")
    for line in readme.splitlines():
        m = row.match(line)
        if m:
            rooms[m.group(1)] = set(re.findall(r"`([a-z/]+/)`", m.group(2)))
    return rooms


def room_of(path, rooms):
    rel = path.relative_to(VCL).as_posix()
    best = None
    for room in rooms:
        if rel.startswith(room) and (best is None or len(room) > len(best)):
            best = room
    return best


def includes(path):
    """The files of vcl/ that `path` includes."""
    found = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = re.match(r'\s*#\s*include\s*([<"])([^>"]+)[>"]', line)
        if not m:
            continue
        name = m.group(2)
        target = None
        if m.group(1) == '"' and (path.parent / name).is_file():
            target = path.parent / name
        elif name.startswith("vcl/") and (VCL.parent / name).is_file():
            target = VCL.parent / name
        elif m.group(1) == '"':
            found.append((number, name, None))
            continue
        if target is not None:
            found.append((number, name, target.resolve()))
    return found


def cycles(graph):
    """Every circle of rooms, each once, found by a depth-first walk."""
    found, seen = [], set()

    def walk(node, trail):
        for nxt in sorted(graph.get(node, ())):
            if nxt in trail:
                circle = trail[trail.index(nxt):] + [nxt]
                key = frozenset(circle)
                if key not in seen:
                    seen.add(key)
                    found.append(circle)
            else:
                walk(nxt, trail + [nxt])

    for start in sorted(graph):
        walk(start, [start])
    return found


def check_rooms():
    rooms = read_map()
    problems = []
    if not rooms:
        return ["vcl/README.md has no map of the rooms"]
    for room in rooms:
        if not (VCL / room).is_dir():
            problems.append(f"the map names {room}, which vcl/ lacks")
        for used in rooms[room] - set(rooms):
            problems.append(f"the map lets {room} use {used}, which is no room")
    uses = {}
    for path in layer_files():
        if path.suffix not in SOURCES:
            continue
        room = room_of(path, rooms)
        where = path.relative_to(VCL.parent)
        if room is None:
            problems.append(f"{where}: in no room of the map")
            continue
        for number, name, target in includes(path):
            if target is None:
                problems.append(f"{where}:{number}: includes {name}, which is no file of the layer")
                continue
            used = room_of(target, rooms)
            if used is None or used == room:
                continue
            uses.setdefault(room, set()).add(used)
            if used not in rooms[room]:
                problems.append(f"{where}:{number}: {room} uses {used} ({name}), which the map does not let it")
    for circle in cycles(uses):
        problems.append("rooms use each other in a circle: " + " -> ".join(circle))
    for circle in cycles(rooms):
        problems.append("the map lets rooms use each other in a circle: " + " -> ".join(circle))
    return problems


def main(argv):
    check, args = argv[1], argv[2:]
    if check == "names-no-program":
        problems = names_no_program(args)
    elif check == "rooms":
        problems = check_rooms()
    else:
        sys.exit(f"unknown check {check}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
