#!/usr/bin/env python3
"""Checks of the layer's shape that read its files.

names-no-program NAME...: no file of vcl/ names the program (its executable,
its application id, the project), in any case.

seam-words: the seam's header (vcl/platform/windowsystem.h) speaks no
windowing system's, protocol's or manager's words.

model-table: vcl/README.md's table of the desktop model and the code in
vcl/desktop/ hold together: every function a row (or the list of what is
never a transition) names is in the code, every event the model hears
has a row or is in that list, and every value of the start-up rule is a
state some row starts from. The events are the public handlers of the
model's classes (desktop.h) and the handlers the kinds give the platform to
call back.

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


SEAM = VCL / "platform" / "windowsystem.h"
SYSTEM_WORDS = ("x11", "xcb", "wayland", "xdg", "icccm", "ewmh", "motif", "xwayland", "gnome", "mutter", "kwin",
                "openbox", "xfwm", "weston", "sway", "i3", "icewm", "pager", "compositor", "window manager")


def seam_words():
    found = []
    for number, line in enumerate(SEAM.read_text(encoding="utf-8").splitlines(), 1):
        for word in SYSTEM_WORDS:
            if re.search(r"(?<![a-z0-9])" + re.escape(word) + r"(?![a-z0-9])", line.lower()):
                found.append(f"{SEAM.relative_to(VCL.parent)}:{number}: says '{word}': {line.strip()}")
    return found


DESKTOP = VCL / "desktop"
MODEL_CLASSES = ("Desktop", "EntryDesktop", "FormsDesktop")


def model_section():
    readme = (VCL / "README.md").read_text(encoding="utf-8")
    start = readme.index("## The desktop model")
    end = readme.find("\n## ", start + 1)
    return readme[start:end if end >= 0 else len(readme)]


def named_functions(text):
    """(class or None, name) for each function named in backticks, a bare
    name taking the class of the qualified name before it in the same text."""
    named, cls = [], None
    for token in re.findall(r"`([A-Za-z_][A-Za-z0-9_:]*)`", text):
        m = re.fullmatch(r"(?:([A-Z]\w*)::)?([a-z]\w*[a-zA-Z0-9])", token)
        if not m:
            continue
        if m.group(1):
            cls = m.group(1)
        named.append((cls, m.group(2)))
    return named


def class_bodies(header):
    bodies = {}
    for m in re.finditer(r"^class (\w+)(?: final)? : public \w+\n\{\n(.*?)^\};", header, re.S | re.M):
        bodies[m.group(1)] = m.group(2)
    return bodies


def declared(body):
    """(access, return type, name) of each member function declared; a pure
    virtual one's access is "pure"."""
    access, found = "private", []
    for line in body.splitlines():
        line = line.strip()
        if line in ("public:", "protected:", "private:"):
            access = line[:-1]
            continue
        if line.startswith("//"):
            continue
        m = re.match(r"(?:virtual |static |explicit )*([\w:<>*& ]+?)\s*\b([a-z]\w*)\(", line)
        if m:
            pure = re.search(r"=\s*0;", line) is not None
            found.append(("pure" if pure else access, m.group(1).strip(), m.group(2)))
    return found


def check_model_table():
    section = model_section()
    rows = [line for line in section.splitlines() if line.startswith("| ") and not line.startswith("| from")]
    never = section[section.find("What is never a transition"):]
    header = (DESKTOP / "desktop.h").read_text(encoding="utf-8")
    sources = {p.name: p.read_text(encoding="utf-8") for p in sorted(DESKTOP.glob("*.cpp"))}
    code = header + "".join(sources.values())
    everything = "".join(p.read_text(encoding="utf-8") for p in VCL.rglob("*") if p.suffix in SOURCES)
    bodies = class_bodies(header)
    members = {cls: {name for _, _, name in declared(bodies.get(cls, ""))} for cls in MODEL_CLASSES}
    problems = []

    def exists(cls, name):
        if cls is None:
            return any(name in names for names in members.values())
        if cls in members:
            return name in members[cls]
        # A class below the model (the platform's): its member in the code.
        return re.search(rf"\b{cls}::{name}\b|\b{name}\s*\(", everything) is not None

    named = []
    for row in rows:
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        if len(cells) != 5:
            problems.append(f"a row of the model's table without its five cells: {row}")
            continue
        named += named_functions(cells[4])
    listed = named_functions(never)
    for cls, name in named + listed:
        if not exists(cls, name):
            problems.append(f"the table names {cls + '::' if cls else ''}{name}, which the code lacks")
    # The events: each kind's own handlers, where it defines them.
    events = set()
    for cls in MODEL_CLASSES:
        for access, returns, name in declared(bodies.get(cls, "")):
            if access == "public" and returns.endswith("void") and name != "create":
                events.add((cls, name))
    for text in sources.values():
        for name in re.findall(r"\[this\](?:\([^)]*\))?\s*\{\s*([a-z]\w*)\(", text):
            for cls in MODEL_CLASSES:
                if name in members[cls]:
                    events.add((cls, name))
    # The start-up rule's values: each is a state some row starts from.
    starts = " ".join(row.strip().strip("|").split("|")[0] for row in rows)
    rule = re.search(r"enum class StartupRule \{(.*?)\};", header, re.S)
    for value in re.findall(r"^\s*([A-Z]\w*),", rule.group(1) if rule else "", re.M):
        if not re.search(rf"\brule {value.lower()}\b|\brule not {value.lower()}\b", starts):
            problems.append(f"StartupRule::{value} is the state of no row of the model's table")
    covered = set(named + listed)
    for cls, name in sorted(events):
        if (cls, name) not in covered and (None, name) not in covered:
            problems.append(f"{cls}::{name} handles an event no row of the model's table names")
    return problems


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
    elif check == "seam-words":
        problems = seam_words()
    elif check == "model-table":
        problems = check_model_table()
    elif check == "rooms":
        problems = check_rooms()
    else:
        sys.exit(f"unknown check {check}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
