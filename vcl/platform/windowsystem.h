#pragma once

#include <functional>

class QWindow;

namespace vcl {

// What the desktop model asks of the windowing system about the program's
// entry and its minimised state, and how it hears the answers: the seam
// below vcl::Desktop. The platform's own answers are defined in the
// platform's files (platform_xcb.cpp or platform_generic.cpp, and
// platform_wayland.cpp or platform_nowayland.cpp; CMake picks them); a test
// puts a scripted desktop in their place, before the first window is made.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // Whether a window of the program's own carries its one task-bar entry,
    // so that the forms need none of their own.
    virtual bool hasTaskbarWindow() const;

    // Before the application window is shown: it never takes the focus. It
    // stays in pagers: some switchers (xfwm4's) leave out of Alt+Tab what
    // skips the pager, and there it stands for the program. `activated` runs
    // when the desktop hands it the activation, which it passes on;
    // `minimized` runs with the state the desktop holds it in each time the
    // desktop changes it, in the order of the desktop's events, also where
    // Qt reports nothing. False where the platform reports nothing itself,
    // and Qt's window-state events tell.
    virtual bool prepareApplicationWindow(QWindow *window, std::function<void()> activated,
                                          std::function<void(bool)> minimized);

    // Shows or hides the application window. The reports of its hiding, also
    // those that arrive after it is shown again, are not taken for the
    // desktop's minimise.
    virtual void showApplicationWindow(QWindow *window, bool visible);

    // Asks the desktop to minimise a window on screen or to show it again,
    // whatever Qt last heard of it: Qt takes a minimise and a restore that
    // come faster than it reads them for no change, and would then ask for
    // nothing.
    virtual void requestMinimized(QWindow *window, bool minimized);

    // Whether the desktop holds the window minimised now, as the windowing
    // system itself reports it (ahead of the reports still on their way).
    virtual bool minimizedByDesktop(QWindow *window) const;

    // The program's window that holds the keyboard focus now, as the
    // windowing system itself reports it (ahead of the reports still on
    // their way), or none. Asked once: a focus on its way from one window to
    // another is in one of them.
    virtual QWindow *focusWindow() const;

    // Hands the focus the desktop offered the application window on to a
    // form, as of the offer, and answers whether the form is to be activated
    // now: where the focus moved since, or the desktop has taken the form
    // off the screen meanwhile (a minimise on its way), nothing changes, and
    // the answer is false. The form is never brought back.
    virtual bool passFocus(QWindow *window, QWindow *form);

    // Where no window carries the entry: readies what tells the desktop's
    // restore of a minimised window (Wayland's keyboard, watched from the
    // start).
    virtual void watchRestores();

    // Where the desktop keeps no minimised state that a program can read
    // (Wayland's xdg-shell): asks it to minimise `window`, and runs
    // `restored` once the desktop, having taken the program off the screen,
    // gives one of its windows the keyboard again (its dock, its switcher, a
    // click). False where the platform reports window states itself: Qt's
    // window-state events tell there.
    virtual bool minimizeUntilRestored(QWindow *window, std::function<void()> restored);
    // Whether minimizeUntilRestored tells the desktop's restore here.
    virtual bool awaitsRestores() const;
    // Where Qt hears of the keyboard focus a round trip late (Wayland): the
    // window that holds it as the compositor last said, or null.
    virtual QWindow *keyboardWindow() const;
    // The program comes back by itself: the desktop's restore is awaited no
    // more.
    virtual void stopAwaitingRestore();
};

// The window system in force: the platform's own unless another was put in
// its place.
WindowSystem &windowSystem();
// Puts another in place; nullptr brings back the platform's own.
void setWindowSystem(WindowSystem *system);

} // namespace vcl
