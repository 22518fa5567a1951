"""What a screen reader is told: the built program on a virtual desktop with
the accessibility bus, read as a listener on that bus reads it.

Runs on a session bus of its own (the bus starts at-spi-bus-launcher, which
starts the accessibility bus and its registry); the program registers on it
whether or not a screen reader asked for it. Uses Debian's Python, where the
bus bindings (gir1.2-atspi-2.0, python3-gi) are installed:

    dbus-run-session -- /usr/bin/python3 -m pytest tests/a11y/test_a11y.py
"""

import os

import gi
import pytest

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


from desktop import OPTIONS, QUESTION, THANKS, Failure, Program, wait_until  # noqa: E402


class Listener:
    """Keeps the events of the given kinds that the bus delivers."""

    def __init__(self, *kinds):
        self.events = []
        self._listener = Atspi.EventListener.new(self._heard)
        for kind in kinds:
            self._listener.register(kind)

    def _heard(self, event):
        # Qt sends the object itself as the event's data: the new name is
        # read from the object, as it is when the event arrives.
        event.source.clear_cache()
        self.events.append((event.type, event.source, event.source.get_name()))

    def wait_for(self, what, predicate, timeout=10.0):
        return wait_until(lambda: next((e for e in self.pump() if predicate(*e)), None), what, timeout)

    def pump(self):
        deliver()
        return list(self.events)


def deliver():
    """Lets the bus deliver what it has for this process."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def pumped(condition):
    """A condition that lets the bus deliver what it has before each look."""

    def check():
        deliver()
        return condition()

    return check


class Session:
    """The program on the desktop, and its accessible tree on the bus."""

    def __init__(self, desktop, program):
        desktop.env.update(
            DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"],
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        )
        self.desktop = desktop
        # Listening before the program starts: it sends only what is listened to.
        self.events = Listener(
            "object:property-change:accessible-name",
            "object:property-change:accessible-value",
            "object:value-changed",
        )
        self.program = Program(desktop, [program])
        self.app = wait_until(pumped(self._application), "the program on the accessibility bus", 20)

    def _application(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app and app.get_process_id() == self.program.pid:
                return app
        return None

    def close(self):
        self.program.stop()

    def find(self, role, name=None, root=None, timeout=10.0):
        """The first object of that role (and name) in the tree, once it is there."""

        def search(node):
            if node.get_role_name() == role and (name is None or node.get_name() == name):
                return node
            for i in range(node.get_child_count()):
                child = node.get_child_at_index(i)
                found = child and search(child)
                if found:
                    return found
            return None

        return wait_until(pumped(lambda: search(root or self.app)), "a %s named %r" % (role, name), timeout)

    def press(self, button):
        for i in range(Atspi.Action.get_n_actions(button)):
            if Atspi.Action.get_action_name(button, i) == "Press":
                Atspi.Action.do_action(button, i)
                return
        raise Failure("%s has no press action" % button.get_name())

    def open_options(self):
        self.press(self.find("push button", "Ano"))
        self.press(self.find("push button", "Možnosti"))
        return self.find("frame", OPTIONS)


def labelled_by(node):
    return related(node, Atspi.RelationType.LABELLED_BY)


def label_for(node):
    return related(node, Atspi.RelationType.LABEL_FOR)


def related(node, kind):
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == kind:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def expect(actual, wanted, what):
    if actual != wanted:
        raise Failure("%s: %r, not %r" % (what, actual, wanted))


def fresh(node):
    """The node, its cached name and states dropped: read anew from the program."""
    node.clear_cache()
    return node


def has_state(node, state):
    return fresh(node).get_state_set().contains(state)


def focused(node):
    return has_state(node, Atspi.StateType.FOCUSED)


def showing_buttons(root):
    """The push buttons under root that are on screen, from the left."""
    found = []

    def walk(node):
        if node.get_role_name() == "push button" and has_state(node, Atspi.StateType.SHOWING):
            found.append(node)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child:
                walk(child)

    walk(root)
    return sorted(found, key=lambda b: Atspi.Component.get_extents(b, Atspi.CoordType.SCREEN).x)


@pytest.fixture
def s(desktop, program):
    """The program started afresh, on the accessibility bus."""
    session = Session(desktop, program)
    yield session
    session.close()


def test_question_window_is_a_frame_with_its_label(s):
    window = s.find("frame", QUESTION)
    label = s.find("label", QUESTION, window)
    expect(text_of(label), QUESTION, "the label's text")
    # Before the answer the window shows two buttons, "Ano" left of "Ne".
    expect([b.get_name() for b in showing_buttons(window)], ["Ano", "Ne"], "the buttons shown, from the left")


def test_options_controls_are_named_by_their_captions(s):
    window = s.open_options()
    size = s.find("spin button", None, window)
    expect(size.get_name(), "Velikost", "the spin button's name")
    expect(labelled_by(size), ["Velikost"], "the spin button labelled by")
    expect(label_for(s.find("label", "Velikost", window)), ["Velikost"], "Velikost labels")
    expect(text_of(size), "85", "the spin button's text")
    expect(
        (Atspi.Value.get_current_value(size), Atspi.Value.get_minimum_value(size), Atspi.Value.get_maximum_value(size)),
        (85.0, 0.0, 99.0),
        "the spin button's value, minimum and maximum",
    )
    background = s.find("combo box", "clBtnFace", window)
    expect(labelled_by(background), ["Barva pozadí"], "the background picker labelled by")
    expect(label_for(s.find("label", "Barva pozadí", window)), ["clBtnFace"], "Barva pozadí labels")
    expect(labelled_by(s.find("combo box", "clBlack", window)), ["Barva textu"], "the text colour picker labelled by")
    rows = s.find("list", None, background)
    expect(rows.get_child_count(), 50, "rows of the colour list")
    expect(rows.get_child_at_index(24).get_role_name(), "list item", "a row's role")
    expect(rows.get_child_at_index(24).get_name(), "clBtnFace", "the 25th row")
    question = s.find("text", "Vlastní otázka", window)
    expect(text_of(question), QUESTION, "the question field's text")
    expect(labelled_by(question), ["Vlastní otázka"], "the question field labelled by its frame")
    thanks = s.find("text", "Vlastní poděkování", window)
    expect(labelled_by(thanks), ["Vlastní poděkování"], "the thanks field labelled by")
    expect(text_of(thanks), THANKS, "the thanks field's text")


def test_only_a_button_reading_ano_answers(s):
    window = s.find("frame", QUESTION)
    label = s.find("label", QUESTION, window)
    names = s.events
    ne = s.find("push button", "Ne", window)
    # The press action is an animated click: the button is held down at
    # once and clicked when it comes up, a tenth of a second later. Once it
    # is up, its click has been handled, and what the click told is heard.
    s.press(ne)
    if not has_state(ne, Atspi.StateType.PRESSED):
        raise Failure("Ne is not held down by its press action")
    wait_until(pumped(lambda: not has_state(ne, Atspi.StateType.PRESSED)), "Ne to come up")
    told = [e for e in names.pump() if e[1] == label or e[2] == THANKS]
    expect(told, [], "what was told after pressing Ne")
    expect(fresh(label).get_name(), QUESTION, "the label after pressing Ne")
    s.press(s.find("push button", "Ano", window))
    # The label's new name comes at once, ahead of the title's.
    names.wait_for("the label's name change", lambda kind, source, data: source == label and data == THANKS)
    first = next(e for e in names.pump() if e[2] == THANKS)
    expect(first[1].get_role_name(), "label", "the first to tell the thanks")
    expect(text_of(label), THANKS, "the label's text")
    names.wait_for("the title's change", lambda kind, source, data: source == window and data == THANKS)


def test_pointer_relabelling_the_focused_button_is_told(s):
    window = s.find("frame", QUESTION)
    ano = s.find("push button", "Ano", window)
    ne = s.find("push button", "Ne", window)
    wait_until(pumped(lambda: focused(ano)), "the focus on Ano")
    names = s.events
    x, y, width, height = (lambda r: (r.x, r.y, r.width, r.height))(
        Atspi.Component.get_extents(ne, Atspi.CoordType.SCREEN)
    )
    s.desktop.run("xdotool", "mousemove", str(x + width // 2), str(y + height // 2))
    s.desktop.run("xdotool", "mousemove_relative", "--", "1", "1")
    # Orca speaks a new name of the object that has the focus.
    names.wait_for("the focused button's new name", lambda kind, source, data: source == ano and data == "Ne")
    if not focused(ano):
        raise Failure("the relabelled button no longer has the focus")


def test_spin_button_takes_a_value_as_typing_does(s):
    window = s.open_options()
    size = s.find("spin button", None, window)
    values = s.events
    Atspi.Value.set_current_value(size, 150.0)
    wait_until(pumped(lambda: text_of(size) == "150"), "the typed number, not yet brought into range")
    values.wait_for("the value change", lambda kind, source, data: source == size)
    Atspi.Component.grab_focus(size)
    wait_until(pumped(lambda: focused(size)), "the focus in the spin button")
    Atspi.Component.grab_focus(s.find("text", "Vlastní poděkování", window))
    wait_until(pumped(lambda: text_of(size) == "99"), "the number brought into range on leaving")
    expect(Atspi.Value.get_current_value(size), 99.0, "the value after leaving")
    stepped = [a for a in range(Atspi.Action.get_n_actions(size)) if Atspi.Action.get_action_name(size, a) == "Decrease"]
    if not stepped:
        raise Failure("the spin button has no decrease action")
    Atspi.Action.do_action(size, stepped[0])
    wait_until(pumped(lambda: Atspi.Value.get_current_value(size) == 98.0), "a step down through the arrows' action")
