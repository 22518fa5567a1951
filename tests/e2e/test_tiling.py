"""The built program on tiling desktops, which have no minimise (tiling.py):
i3 on Xvfb, and sway, headless, with the program on native Wayland or, as a
sway session starts it, through XWayland.

    /usr/bin/python3 -m pytest tests/e2e/test_tiling.py --desktops sway-wayland
"""

import pytest
from desktop import OPTIONS, QUESTION, THANKS, Failure, wait_until
from harness import case_name
from tiling import AWAY, DESKTOPS, MINIMISED


@pytest.fixture(scope="session")
def tiling(tiling_name, program, artifacts):
    """The tiling desktop, started once for its cases."""
    with DESKTOPS[tiling_name][0](program, artifacts) as desktop:
        yield desktop


def test_close_requests_leave_the_forms(tiling, request):
    """Every close route, right after every route back, with the question
    window alone and then with the options window open: the forms stay on
    screen, the model says the program is not minimised, nothing of the
    program but its forms takes room or a click; Ano and Zavřít end the run
    with 0."""
    desktop = tiling
    desktop.case = case_name(request.node)
    desktop.start_program()
    request.node.program_log = desktop.log_path
    try:
        desktop.wait_form(QUESTION, "the question window")
        desktop.focus_form(QUESTION)
        desktop.wait_on_screen([QUESTION], QUESTION, "the start")
        # The question window moved off the middle of the screen, where the
        # entry lies, so that a click there can reach the entry.
        desktop.move_away(QUESTION)
        wait_until(lambda: desktop.form(QUESTION).rect[0] >= AWAY[0], "the question window to move right")
        problem = desktop.room_problem([QUESTION])
        if problem:
            raise Failure("at start: " + problem)
        desktop.focus_form(QUESTION)
        title, forms = QUESTION, [QUESTION]
        for phase in ("alone", "with the options window open"):
            if phase != "alone":
                desktop.answer_and_open_options()
                title, forms = THANKS, [THANKS, OPTIONS]
            for how, back in desktop.restore_routes():
                for what, close in desktop.close_routes():
                    back(title)
                    desktop.focus_form(title)
                    desktop.wait_on_screen(forms, title, "%s (%s)" % (how, phase))
                    before = desktop.refusals()
                    close(title)
                    step = "%s after %s (%s)" % (what, how, phase)
                    wait_until(lambda: desktop.refusals() > before or MINIMISED in desktop.trace() or desktop.exit_code() is not None,
                               "the program to hear the close request: " + step)
                    desktop.wait_on_screen(forms, None, step)
                    problem = desktop.room_problem(forms)
                    if problem:
                        raise Failure("after %s: %s" % (step, problem))
        desktop.focus_form(THANKS)
        desktop.wait_on_screen([THANKS], THANKS, "the question window focused")
        desktop.zavrit()
        code = desktop.wait_exit()
        if code != 0:
            raise Failure("Zavřít ended the program with exit code %s" % code)
    finally:
        desktop.stop_program()
