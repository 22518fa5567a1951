#pragma once

// What only the windowing system can do, behind one face: X11 has its own
// implementation (platform_xcb.cpp and the files beside it); elsewhere Qt's
// own means suffice (platform_generic.cpp). CMake picks the files.

#include <functional>

class QWindow;

namespace vcl::platform {

// Before Qt starts: chooses the windowing system where the user has not.
// Should Qt then fail to reach the display, the program ends with exit code
// 1 and one line naming that display on the error output.
void prepare();
// Qt has started.
void started();

// Whether the desktop shows the application window's task-bar entry, so
// that the forms need none of their own.
bool hasTaskbarWindow();

// What a form's frame offers the user. Every window closes by the desktop's
// close key; the close box and system menu are what the design may leave out.
struct Frame
{
    bool title = true;
    bool closeBox = true;
    bool minimize = true;
    bool maximize = true;
    bool resizable = true;
    // Maximised without a maximise button: the desktop may maximise the
    // window and keep it so, and draws no button for it where it can.
    bool maximized = false;
};

// Before a form is shown: no task-bar entry of its own, owned by the
// application window (one program to switchers and stacking), and the frame
// as designed, also where Qt's own hints say less.
void prepareForm(QWindow *form, QWindow *owner, const Frame &frame);

// A new frame for a form, also while it is shown.
void setFrame(QWindow *form, const Frame &frame);

// Before the application window is shown: it never takes the focus. It
// stays in pagers: some switchers (xfwm4's) leave out of Alt+Tab what skips
// the pager, and there it stands for the program. `activated` runs when the
// desktop hands it the activation, which it passes on; `minimized` runs with
// the state the desktop holds it in each time the desktop changes it, in the
// order of the desktop's events, also where Qt reports nothing. False where
// the platform reports nothing itself, and Qt's window-state events tell.
bool prepareApplicationWindow(QWindow *window, std::function<void()> activated, std::function<void(bool)> minimized);

// Shows or hides the application window. The reports of its hiding, also
// those that arrive after it is shown again, are not taken for the desktop's
// minimise.
void showApplicationWindow(QWindow *window, bool visible);

// Asks the desktop to minimise a window on screen or to show it again,
// whatever Qt last heard of it: Qt takes a minimise and a restore that come
// faster than it reads them for no change, and would then ask for nothing.
void requestMinimized(QWindow *window, bool minimized);

// Whether the desktop holds the window minimised now, as the windowing
// system itself reports it (ahead of the reports still on their way).
bool minimizedByDesktop(QWindow *window);

// The program's window that holds the keyboard focus now, as the windowing
// system itself reports it (ahead of the reports still on their way), or
// none. Asked once: a focus on its way from one window to another is in one
// of them.
QWindow *focusWindow();

// Hands the focus the desktop offered the application window on to a form,
// as of the offer, and answers whether the form is to be activated now:
// where the focus moved since, or the desktop has taken the form off the
// screen meanwhile (a minimise on its way), nothing changes, and the answer
// is false. The form is never brought back.
bool passFocus(QWindow *window, QWindow *form);

// Where no window carries the entry: readies what tells the desktop's
// restore of a minimised window (Wayland's keyboard, watched from the start).
void watchRestores();

// Where the desktop keeps no minimised state that a program can read
// (Wayland's xdg-shell): asks it to minimise `window`, and runs `restored`
// once the desktop, having taken the program off the screen, gives one of
// its windows the keyboard again (its dock, its switcher, a click). False
// where the platform reports window states itself: Qt's window-state
// events tell there.
bool minimizeUntilRestored(QWindow *window, std::function<void()> restored);
// Whether minimizeUntilRestored tells the desktop's restore here.
bool awaitsRestores();
// Where Qt hears of the keyboard focus a round trip late (Wayland): the
// window that holds it as the compositor last said, or null.
QWindow *keyboardWindow();
// The program comes back by itself: the desktop's restore is awaited no more.
void stopAwaitingRestore();
// Where nothing reports a window minimised (Wayland), `minimized` runs when
// the frame the toolkit draws for the window minimises it (Qt's own title
// bar under GNOME Shell, which offers no frames of its own).
void watchFrameMinimize(QWindow *window, std::function<void()> minimized);

} // namespace vcl::platform
