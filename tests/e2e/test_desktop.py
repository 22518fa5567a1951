"""The built program on a virtual desktop, used as a person uses it.

Every case starts the program afresh, drives it with the real pointer and
keyboard and checks what the desktop shows. The cases marked `desktop`
(closing, minimising and restoring, the frames and the task-bar entry) run
under every window manager asked for; the others under openbox. What the
screen showed when a case failed is kept among the artifacts.

    /usr/bin/python3 -m pytest tests/e2e/test_desktop.py -k "icewm and quick_cycles"
    /usr/bin/python3 -m pytest tests/e2e/test_desktop.py --desktops mutter -k random_steps --seed 42
"""

import os
import random
import shutil
import subprocess
import time

import pytest
from desktop import QUESTION, Failure, holds, wait_until
from e2e import AQUA, BLACK, BLUE, MWM_DECOR_ALL, MWM_DECOR_MAXIMIZE, MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_FUNC_ALL, MWM_FUNC_CLOSE, MWM_FUNC_MAXIMIZE, MWM_FUNC_MINIMIZE, MWM_HINTS_DECORATIONS, MWM_HINTS_FUNCTIONS, RED, TYPE_AHEAD_PAUSE, YELLOW

@pytest.mark.managers("openbox")
def test_whole_walk(desktop, run):
    """The question, the joke under the pointer, the answer, the options, the end."""
    s = run
    f1 = s.form1
    s.learn_captions()
    default_background = f1.background(f1.settled())

    # The button under the pointer reads "Ano", also after it leaves.
    f1.move_over("ne")
    s.wait_captions("Ne", "Ano")
    desktop.move(*f1.point(400, 590))
    s.wait_captions("Ne", "Ano")
    f1.move_over("ano")
    s.wait_captions("Ano", "Ne")
    f1.move_over("ne")
    s.wait_captions("Ne", "Ano")

    # The commands are not there before the answer: a click there hits the label.
    f1.click("reset")
    s.settle(QUESTION)

    # Answering: the button under the pointer answers.
    f1.click("ne")
    s.answered()
    shot = f1.settled()
    for name in ("ano", "ne"):
        if f1.caption(shot, name):
            raise Failure("%s still looks enabled after the answer" % name)
    height_85 = f1.label_height(shot, BLACK)
    if not height_85:
        raise Failure("no black letters in the label")

    # A question typed into the options window and dropped with "Storno"
    # is asked at the next "Reset".
    f1.click("moznosti")
    f2 = s.options()
    f2.click("Edit1")
    desktop.key("ctrl+a")
    desktop.type("Jsem dobrý žák?")
    f2.click("Storno")
    s.options_hidden()
    f1.click("reset")
    f1.wait_title("Jsem dobrý žák?")
    s.wait_captions("Ne", "Ano")  # enabled again, captions kept

    # Answer again, this time on ano.
    f1.move_over("ano")
    s.wait_captions("Ano", "Ne")
    f1.click("ano")
    s.answered()

    # "Použít" applies the size and leaves the window open; "OK" applies
    # the colours and hides it.
    f1.click("moznosti")
    f2 = s.options()
    f2.click("SpinEdit1")
    desktop.key("ctrl+a")
    desktop.type("40")
    f2.click("BitBtn2")

    def smaller():
        return 0.35 < f1.label_height(desktop.screenshot(), BLACK) / height_85 < 0.6

    wait_until(smaller, "the label at 40 pt")
    s.options()  # still open after "Použít"
    s.open_list("barva_edit", f2)
    s.choose("clYellow")
    s.open_list("textb_edit", f2)
    s.choose("clRed")
    f2.click("OK")
    s.options_hidden()
    wait_until(lambda: f1.background(desktop.screenshot()) == YELLOW, "a yellow background")
    shot = f1.settled()
    height_40 = f1.label_height(shot, RED)
    if not 0.35 < height_40 / height_85 < 0.6:
        raise Failure("the label is %d px high at 40 pt, %d px at 85 pt" % (height_40, height_85))

    # "Storno" applies nothing.
    f1.click("moznosti")
    f2 = s.options()
    f2.click("SpinEdit1")
    desktop.key("ctrl+a")
    desktop.type("85")
    s.open_list("barva_edit", f2)
    s.choose("clAqua")
    f2.click("Storno")
    s.options_hidden()
    shot = f1.settled()
    if f1.background(shot) != YELLOW or f1.label_height(shot, RED) != height_40:
        raise Failure("Storno applied the options")
    if default_background == YELLOW:
        raise Failure("the default background is already yellow")

    s.zavrit()


@pytest.mark.managers("openbox")
def test_keyboard_click_on_ne_does_nothing(desktop, run):
    """Tab to ne, which reads "Ne", and press Space or Enter: nothing happens."""
    s = run
    s.learn_captions()
    desktop.key("Tab", "space", "Return", "KP_Enter")
    s.settle(QUESTION)
    s.wait_captions("Ano", "Ne")  # ne still enabled and unchanged
    # The keys do arrive: back on ano, Space answers.
    desktop.key("shift+Tab", "space")
    s.answered()
    # Had ne answered, Shift+Tab would have reached "Možnosti" and opened it.
    holds(lambda: not s.options_shown(), "the options window opened")


@pytest.mark.desktop
def test_close_requests_minimise(desktop, run):
    """Close command, Alt+F4, the close box and the entry's close take all of
    the program off the screen; restoring shows the same."""
    s = run
    f1 = s.form1
    s.learn_captions()
    entry = s.taskbar_entry()

    def close_box():
        _, right, top, _ = desktop.frame_extents(f1.id)
        return f1.rect[0] + f1.rect[2] + right - 12, f1.rect[1] - top // 2

    requests = [
        ("the close command", lambda: desktop.close_request(f1.id)),
        ("Alt+F4", lambda: desktop.key("alt+F4")),
        ("the task-bar entry's close", lambda: desktop.close_request(entry)),
    ]
    if desktop.frame_extents(f1.id)[2]:  # a frame with a title bar
        requests.insert(2, ("the close box", lambda: desktop.click(*close_box())))
    for state in ("asking", "answered"):
        if state == "answered":
            desktop.key("space")
            s.answered()
            desktop.move(*f1.point(400, 590))
        title = f1.title()
        # The reference is the window as a restore shows it: the very
        # first paint of the label differs at the letters' edges from
        # every later full repaint.
        before = None
        for turn, (what, request) in enumerate(requests):
            request()
            s.wait_off("%s (%s)" % (what, state))
            if not s.program.alive():
                raise Failure("%s ended the program" % what)
            # A close request while minimised changes nothing.
            desktop.close_request(entry)
            holds(lambda: s.off_problem() is None and s.program.alive(), "a close request while minimised did something")
            s.restore([f1.id], "a restore from the entry after %s (%s)" % (what, state), f1.id)
            desktop.move(*f1.point(400, 590))
            if f1.title() != title:
                raise Failure("the title changed to %r after %s" % (f1.title(), what))
            if before is None:
                before = f1.settled().crop(f1.rect)
            wait_until(lambda: desktop.screenshot().crop(f1.rect) == before, "the window unchanged after %s (%s)" % (what, state), 5)

    # With the options window open, both leave the screen and come back.
    f1.click("moznosti")
    f2 = s.options()
    desktop.activate(f1.id)
    s.wait_active(f1.id, "the question window")
    for turn in range(3):
        desktop.close_request(f1.id)
        s.wait_off("the close command with the options window open, turn %d" % (turn + 1))
        s.restore([f1.id, f2.id], "a restore from the entry with the options window open, turn %d" % (turn + 1))
    s.zavrit()


@pytest.mark.desktop
def test_quick_cycles(desktop, run):
    """Close and restore in quick turns, with the options window open: every
    close takes all of the program off the screen, every restore from the
    entry brings all of it back."""
    s = run
    f1, entry, f2 = s.answered_with_options()
    closes = [
        ("the close command on the question window", lambda: desktop.close_request(f1.id)),
        ("the task-bar entry's close", lambda: desktop.close_request(entry)),
        ("Alt+F4 in the question window", lambda: (desktop.activate(f1.id), s.wait_active(f1.id, "the question window"), desktop.key("alt+F4"))),
    ]
    for turn in range(9):
        what, close = closes[turn % len(closes)]
        close()
        s.wait_off("%s, turn %d" % (what, turn + 1))
        s.restore([f1.id, f2.id], "restore %d, from the entry" % (turn + 1))
    s.zavrit()


@pytest.mark.desktop
def test_desktop_minimise(desktop, run):
    """A desktop minimise of either window (WM_CHANGE_STATE, the manager's
    minimise key) minimises all of the program, or, where the manager
    refuses, nothing; the entry brings back what was shown, with the
    keyboard in the window the user was in."""
    s = run
    f1 = s.form1
    s.taskbar_entry()
    desktop.key("space")
    s.answered()

    def minimise_by(what, act, window, forms):
        allowed = desktop.allowed_actions(window)
        may_refuse = allowed is not None and "MINIMIZE" not in allowed
        act()
        # The manager has handled the request once it has answered one sent
        # after it; by then it has minimised the window, or refused.
        desktop.wait_manager()
        if may_refuse and desktop.wm_state(window) == "Normal" and desktop.map_state(window) == "IsViewable":
            # It does not offer a minimise for this window, and refused:
            # nothing of the program may change.
            holds(lambda: s.on_problem(forms, window) is None, "%s, refused, left the program half on screen: %s" % (what, s.on_problem(forms, window)), 1.0)
            return
        s.wait_off(what)
        s.restore(forms, "a restore from the entry after %s" % what, window)

    minimise_by("WM_CHANGE_STATE on the question window", lambda: desktop.minimise(f1.id), f1.id, [f1.id])
    if desktop.wm.minimise_key:
        minimise_by("the minimise key", lambda: desktop.key(desktop.wm.minimise_key), f1.id, [f1.id])
    f1.click("moznosti")
    f2 = s.options()
    minimise_by("WM_CHANGE_STATE on the options window", lambda: desktop.minimise(f2.id), f2.id, [f1.id, f2.id])
    if desktop.wm.minimise_key:
        minimise_by("the minimise key in the options window", lambda: desktop.key(desktop.wm.minimise_key), f2.id, [f1.id, f2.id])
    desktop.activate(f1.id)
    s.wait_active(f1.id, "the question window")
    minimise_by("WM_CHANGE_STATE on the question window with the options window open", lambda: desktop.minimise(f1.id), f1.id, [f1.id, f2.id])
    s.zavrit()


@pytest.mark.desktop
def test_random_steps(desktop, run, request):
    """Fifty close, restore, activate, minimise and options steps at a
    person's pace end with all of the program on screen or none of it; a
    restore from the entry then brings it all back, and a close takes it
    all away again."""
    seed = request.config.getoption("seed")
    if seed is None:
        seed = random.randrange(1 << 31)
    print("random_steps: seed %d (rerun with --seed %d)" % (seed, seed), flush=True)
    steps_of_seed(desktop, run, seed)


# Seeds of random_steps that once failed, and what they found.
FAILED_SEEDS = [
    # mutter: the steps end with the options window active; "Zavřít" in the
    # question window, clicked right after the restore, before mutter had
    # drawn the window again, was dropped.
    1659435892,
]


@pytest.mark.desktop
@pytest.mark.parametrize("seed", FAILED_SEEDS)
def test_replayed_steps(desktop, run, seed):
    """The steps of a seed that once failed, again."""
    steps_of_seed(desktop, run, seed)


def steps_of_seed(desktop, s, seed):
    rng = random.Random(seed)
    f1, entry, f2 = s.answered_with_options()
    steps = [
        ("Alt+F4", lambda: desktop.key("alt+F4")),
        ("the close command on the question window", lambda: desktop.close_request(f1.id)),
        ("the close command on the options window", lambda: desktop.close_request(f2.id)),
        ("the close command on the task-bar entry", lambda: desktop.close_request(entry)),
        ("a restore from the entry", lambda: desktop.activate(entry)),
        ("activate the question window", lambda: desktop.activate(f1.id)),
        ("activate the options window", lambda: desktop.activate(f2.id)),
        ("WM_CHANGE_STATE on the question window", lambda: desktop.minimise(f1.id)),
        ("WM_CHANGE_STATE on the options window", lambda: desktop.minimise(f2.id)),
        # Where the button is, whatever the screen shows there.
        ("a click on Možnosti", lambda: desktop.click(*f1.centre("moznosti"))),
    ]
    if desktop.wm.minimise_key:
        steps.append(("the minimise key", lambda: desktop.key(desktop.wm.minimise_key)))
    done = []
    for _ in range(50):
        what, step = rng.choice(steps)
        done.append(what)
        step()
        time.sleep(rng.uniform(0.2, 1.0))  # the user's pace, not a wait for an effect
    if not s.program.alive():
        raise Failure("the program ended after: " + "; ".join(done))

    # The desktop settles: all of the program is shown or none of it, and
    # stays so.
    problems = [None, None]
    since = [None, None]

    def settled():
        problems[:] = [s.off_problem(), s.on_problem([f1.id])]
        state = "off" if problems[0] is None else "on" if problems[1] is None else None
        if state != since[0]:
            since[:] = [state, time.monotonic()]
        return state if state and time.monotonic() - since[1] > 1.5 else None

    try:
        wait_until(settled, "", 30)
    except Failure:
        raise Failure("half of the program on screen after the steps (not all off: %s; not all on: %s); steps: %s" % (problems[0], problems[1], "; ".join(done))) from None
    s.restore([f1.id], "the final restore from the entry (steps: %s)" % "; ".join(done))
    desktop.close_request(f1.id)
    s.wait_off("a close after the steps")
    s.restore([f1.id], "a restore after the steps")
    s.zavrit()


@pytest.mark.desktop
def test_frames(desktop, run):
    """The question window's frame asks for a close box and no minimise or
    maximise, the options window's for no buttons; both may be closed (the
    close key); a manager that honours the hints offers neither minimise nor
    maximise."""
    s = run
    f1 = s.form1
    desktop.key("space")
    s.answered()
    f1.click("moznosti")
    f2 = s.options()

    def functions(hints):
        if not hints or not hints[0] & MWM_HINTS_FUNCTIONS:
            return None  # all
        flags = hints[1]
        return flags ^ 0xFF if flags & MWM_FUNC_ALL else flags  # ALL inverts the list

    def decorations(hints):
        if not hints or not hints[0] & MWM_HINTS_DECORATIONS:
            return None
        flags = hints[2]
        return flags ^ 0xFF if flags & MWM_DECOR_ALL else flags

    for window, name, close in ((f1.id, "question", True), (f2.id, "options", False)):
        hints = desktop.motif_hints(window)
        funcs, decor = functions(hints), decorations(hints)
        if funcs is None or funcs & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE):
            raise Failure("the %s window's _MOTIF_WM_HINTS %s allow minimise or maximise" % (name, hints))
        if not funcs & MWM_FUNC_CLOSE:
            raise Failure("the %s window's _MOTIF_WM_HINTS %s allow no close" % (name, hints))
        buttons = MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE | (0 if close else MWM_DECOR_MENU)
        if decor is None or decor & buttons:
            raise Failure("the %s window's _MOTIF_WM_HINTS %s ask for a button too many" % (name, hints))
        allowed = desktop.allowed_actions(window)
        if desktop.wm.honours_motif and allowed is not None and allowed & {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}:
            raise Failure("%s offers %s for the %s window" % (desktop.wm.name, sorted(allowed), name))
    s.zavrit()


@pytest.mark.desktop
def test_options_window_closes_by_alt_f4(desktop, run):
    """Alt+F4 on the options window hides it and applies nothing; so does
    the manager's close, which is what a close box it draws there asks."""
    s = run
    f1 = s.form1
    desktop.key("space")
    s.answered()
    background = f1.background(f1.settled())
    closes = [
        ("Alt+F4", lambda f2: desktop.key("alt+F4")),
        ("the close command", lambda f2: desktop.close_request(f2.id)),
    ]
    for what, close in closes:
        f1.click("moznosti")
        f2 = s.options()
        s.open_list("barva_edit", f2)
        s.choose("clYellow")
        close(f2)
        s.options_hidden()
        if not s.program.alive() or f1.state() != "Normal":
            raise Failure("%s on the options window touched the program" % what)
        if f1.background(f1.settled()) != background:
            raise Failure("%s on the options window applied the options" % what)
    s.zavrit()


SKIP_SWITCHER = "_KDE_NET_WM_STATE_SKIP_SWITCHER"


@pytest.mark.desktop
def test_alt_tab_reaches_the_program(desktop, run):
    """From another program's window the desktop's Alt+Tab brings back the
    window the user was in: the program is in the switcher. Where the
    switcher has a state for the windows it leaves out (KWin's), the
    task-bar window, which shows nothing, is out of it while the program is
    on screen, and in it while the program is minimised: Alt+Tab then
    brings the program back."""
    s = run
    f1 = s.form1
    entry = s.taskbar_entry()
    desktop.key("space")
    s.answered()
    s.wait_active(f1.id, "the question window")
    with desktop.other_program() as other:
        # A click into it, as a hand goes to another program: input, in the
        # order of the Alt+Tab after it. mutter gives the window the focus
        # as it maps it, and handled the key before an activation request
        # sent ahead of it (_NET_ACTIVE_WINDOW, which then took the focus
        # back): the request's effect was there already to wait on.
        (left, top, width, height), _ = desktop.geometry(other)
        desktop.click(left + width // 2, top + height // 2)
        s.wait_active(other, "the other program's window")
        wait_until(lambda: desktop.in_front([f1.id, other]) == other, "the other program's window in front")
        desktop.key("alt+Tab")
        s.wait_active(f1.id, "the question window")
        # In front of the other program's window, by the server's stacking:
        # the program's windows keep no layer below the others' (fluxbox
        # puts an owned window in its owner's).
        wait_until(lambda: desktop.in_front([f1.id, other]) == f1.id, "the question window in front of the other program's")
        if desktop.supports(SKIP_SWITCHER):
            def in_switcher():
                return SKIP_SWITCHER not in desktop.net_wm_state(entry)

            wait_until(lambda: not in_switcher(), "the task-bar window out of the switcher while the program is on screen")
            desktop.close_request(f1.id)
            s.wait_off("a close request")
            wait_until(in_switcher, "the minimised program in the switcher")
            desktop.activate(other)
            s.wait_active(other, "the other program's window")
            desktop.key("alt+Tab")
            s.wait_on([f1.id], "Alt+Tab to the minimised program")
            wait_until(lambda: not in_switcher(), "the task-bar window out of the switcher again")
    s.zavrit()


ENTRY_SIZE = (1, 1)
# What a manager may put on a window of its own accord, and its menus offer.
UNASKED_STATES = {"_NET_WM_STATE_DEMANDS_ATTENTION", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"}


@pytest.fixture
def bare(desktop, request):
    """A plain Qt window (the benchmark's bare one) on the desktop, started
    before the program: its id once the desktop shows it."""
    path = request.config.getoption("bare") or os.path.join(os.path.dirname(request.config.getoption("program")), "..", "bench", "kvirdla_bare")
    if not os.access(path, os.X_OK):
        pytest.fail("no plain Qt window at %s: build kvirdla_bare, or name it with --bare" % path)
    with desktop.program_window([os.path.abspath(path)], "^Form1$") as window:
        yield window


@pytest.mark.desktop
def test_entry_asks_for_nothing(desktop, bare, run):
    """The task-bar entry carries no state the program does not ask for:
    beside a plain Qt window started the same way, it asks for no attention
    once the manager has taken it on (KWin marked it so at its map, and its
    task bar drew the program asking for the user from the start). Its
    window menu changes nothing on the screen: where the manager honours the
    Motif functions, it offers no move or maximise; a maximise or a
    full screen asked as a menu asks it leaves the window of no size as it
    was (xfwm4's Maximize made it an empty window as large as the work
    area), and the program then minimises and comes back as before."""
    s = run
    f1 = s.form1
    entry = s.taskbar_entry()
    # The manager lists a window once it has taken it on; what it set on
    # the window while doing so is there by then.
    wait_until(lambda: {bare, entry} <= set(desktop.root_windows("_NET_CLIENT_LIST")), "both windows managed")
    bare_states = desktop.net_wm_state(bare) & UNASKED_STATES

    def unasked():
        return (desktop.net_wm_state(entry) & UNASKED_STATES) - bare_states

    try:
        wait_until(lambda: not unasked(), "")
    except Failure:
        raise Failure("the entry carries %s at start, the plain window %s" % (sorted(unasked()), sorted(bare_states))) from None
    allowed = desktop.allowed_actions(entry)
    # metacity keeps a resize and fluxbox a maximise whatever the
    # functions say; a maximise is asked away below.
    refused = {"MOVE"} | ({"MAXIMIZE_HORZ", "MAXIMIZE_VERT"} if desktop.wm.name != "fluxbox" else set())
    if desktop.wm.honours_motif and allowed and allowed & refused:
        raise Failure("%s offers %s for the entry" % (desktop.wm.name, sorted(allowed)))
    with desktop.other_program() as other:
        for state in ("maximized_vert,maximized_horz", "fullscreen"):
            desktop.run("wmctrl", "-i", "-r", hex(entry), "-b", "add," + state)
            # The manager handles its requests in order: once it has done a
            # later one, it has done the entry's.
            desktop.run("wmctrl", "-i", "-r", hex(other), "-b", "toggle," + state)
            wait_until(lambda: state.split(",")[0] in " ".join(desktop.net_wm_state(other)).lower(), "the other window %s" % state)
            desktop.run("wmctrl", "-i", "-r", hex(other), "-b", "toggle," + state)
            wait_until(lambda: desktop.geometry(entry) and desktop.geometry(entry)[0][2:] == ENTRY_SIZE and not unasked(),
                       "the entry of no size again after a %s (it is %s, %s)" % (state, desktop.geometry(entry), sorted(unasked())))
    desktop.activate(f1.id)
    s.wait_active(f1.id, "the question window")
    desktop.close_request(f1.id)
    s.wait_off("a close request after the entry's menu")
    s.restore([f1.id], "the restore from the entry after its menu")
    desktop.key("space")
    s.answered()
    s.zavrit()


@pytest.mark.desktop
def test_zavrit_with_options_open(desktop, run):
    """"Zavřít" ends the run with exit code 0 while the options window is open."""
    s = run
    desktop.key("space")
    s.answered()
    s.form1.click("moznosti")
    f2 = s.options()
    f2.click("Edit2")  # the options window is active
    s.zavrit()
    if desktop.windows_of(s.program.pid, visible=False):
        raise Failure("windows outlived the program")


@pytest.mark.managers("openbox")
def test_options_from_the_keyboard(desktop, run):
    """Options edited with keys only, applied with Enter, dropped with Esc."""
    s = run
    f1 = s.form1
    height_85 = f1.label_height(f1.settled(), BLACK)
    if not height_85:
        raise Failure("no black letters in the label")
    desktop.key("space")
    s.answered()
    desktop.key("Tab", "Tab", "Tab", "space")  # Reset, Zavřít, Možnosti
    s.options()
    # Focus on OK; then Storno, Použít, Edit1, SpinEdit1, Edit2, barva_edit, textb_edit.
    desktop.key("Tab", "Tab", "Tab")
    desktop.type("Znovu?")
    desktop.key("Tab")
    desktop.type("40")
    desktop.key("Tab")
    desktop.type("Díky")
    desktop.key("Tab")
    desktop.type("clYellow")
    desktop.key("Tab")
    desktop.type("clRed")
    desktop.key("Return")  # OK: applies and hides
    s.options_hidden()
    wait_until(lambda: f1.background(desktop.screenshot()) == YELLOW, "a yellow background")
    height_40 = f1.label_height(f1.settled(), RED)
    if not 0.35 < height_40 / height_85 < 0.6:
        raise Failure("the label is %d px high at 40 pt, %d px at 85 pt" % (height_40, height_85))

    # The texts are read at "Reset" and at the answer.
    desktop.key("Tab", "space")  # from Možnosti to Reset
    f1.wait_title("Znovu?")
    desktop.key("Tab", "space")  # ano
    f1.wait_title("Díky")
    height_40 = f1.label_height(f1.settled(), RED)

    # Esc drops the changes; they stay in the fields for a later Enter.
    desktop.key("Tab", "Tab", "Tab", "space")
    s.options()
    time.sleep(TYPE_AHEAD_PAUSE + 0.1)  # a new search in the colour picker
    desktop.type("clBlue")  # the focus is back on textb_edit
    desktop.key("shift+Tab")
    desktop.type("clAqua")
    desktop.key("Escape")
    s.options_hidden()
    shot = f1.settled()
    if f1.background(shot) != YELLOW or f1.label_height(shot, RED) != height_40:
        raise Failure("Esc applied the options")
    desktop.key("space")  # Možnosti still has the focus
    s.options()
    desktop.key("Return")  # on barva_edit, Enter clicks OK
    s.options_hidden()
    wait_until(lambda: f1.background(desktop.screenshot()) == AQUA, "an aqua background")
    if f1.label_height(f1.settled(), BLUE) != height_40:
        raise Failure("the label is not blue at 40 pt")
    s.zavrit()


# tint2 at the bottom of the screen: each task a 150 px box 10 px from the
# next, the active one red, the others blue, with neither text nor icon.
TINT2_RC = """
rounded = 0
border_width = 0
background_color = #000000 100
border_color = #000000 0

rounded = 0
border_width = 0
background_color = #0000ff 100
border_color = #000000 0

rounded = 0
border_width = 0
background_color = #ff0000 100
border_color = #000000 0

panel_items = T
panel_size = 100% 30
panel_margin = 0 0
panel_padding = 0 0 0
panel_position = bottom center horizontal
panel_background_id = 1
wm_menu = 0
taskbar_mode = single_desktop
taskbar_padding = 0 0 10
taskbar_background_id = 0
task_text = 0
task_icon = 0
task_maximum_size = 150 30
task_padding = 0 0
task_background_id = 2
task_active_background_id = 3
task_iconified_background_id = 2
mouse_left = toggle_iconify
"""


class TaskList:
    """tint2 on the desktop, its tasks read from the screen: the plain Qt
    window's first, the program's second (in the order they came)."""

    ROW = 1021  # a row of the boxes below their text
    BOXES = {"bare": (0, 150), "program": (160, 310)}

    def __init__(self, desktop):
        self.desktop = desktop

    def drawn(self, task):
        """"active", "inactive" or None (no box there), as the screen shows it."""
        shot = self.desktop.screenshot()
        pixels = [shot.pixel(x, self.ROW) for x in range(*self.BOXES[task])]
        red = sum(1 for p in pixels if p[0] > 200 and p[2] < 60)
        blue = sum(1 for p in pixels if p[2] > 200 and p[0] < 60)
        return "active" if red > blue else "inactive" if blue else None

    def wait_drawn(self, task, state, what):
        wait_until(lambda: self.drawn(task) == state, "%s: the %s task drawn %s" % (what, task, state))

    def click(self, task):
        left, right = self.BOXES[task]
        self.desktop.click((left + right) // 2, self.ROW)


@pytest.fixture
def task_list(desktop, tmp_path):
    if not shutil.which("tint2"):
        pytest.skip("tint2 is not installed (scripts/setup installs it)")
    rc = tmp_path / "tint2rc"
    rc.write_text(TINT2_RC)
    process = subprocess.Popen(["tint2", "-c", str(rc)], env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: desktop.find_titled("tint2"), "tint2's panel")
        yield TaskList(desktop)
    finally:
        process.terminate()
        process.wait()


@pytest.mark.managers("openbox")
def test_task_list_shows_the_program_active(desktop, task_list, bare, run):
    """tint2, beside a plain Qt window: the program's task is drawn active
    while a form is, and a click on it then minimises the program, the
    close guard's minimise; a second click brings it back. tint2 takes the
    active window's owner as it becomes active (reset_active_task), so the
    forms name it before they are mapped."""
    s = run
    f1, entry, f2 = s.answered_with_options()
    desktop.activate(bare)
    s.wait_active(bare, "the plain window")
    task_list.wait_drawn("bare", "active", "the plain window active")
    task_list.wait_drawn("program", "inactive", "the plain window active")
    task_list.click("bare")
    wait_until(lambda: desktop.wm_state(bare) == "Iconic", "a click on the plain window's active task to minimise it")
    # The manager passes the focus to the program.
    s.wait_active(f2.id, "the options window")
    task_list.wait_drawn("program", "active", "the plain window minimised")
    for turn in range(3):
        task_list.click("program")
        s.wait_off("a click on the program's active task, turn %d" % (turn + 1))
        task_list.wait_drawn("program", "inactive", "the program minimised, turn %d" % (turn + 1))
        task_list.click("program")
        s.wait_on([f1.id, f2.id], "a click on the program's task, turn %d" % (turn + 1))
        task_list.wait_drawn("program", "active", "the program back, turn %d" % (turn + 1))
    s.zavrit()


@pytest.mark.managers("openbox")
@pytest.mark.xfail(strict=True, reason="tint2 reads the active window's owner only as the active window changes; at the "
                                       "start the question window is active before the entry is shown and listed")
def test_task_list_shows_the_program_active_at_start(desktop, task_list, bare, run):
    """At the start, the program's task is drawn active, as the plain
    window's is at its start."""
    s = run
    s.taskbar_entry()
    s.wait_active(s.form1.id, "the question window")
    task_list.wait_drawn("program", "active", "the program started")
