#pragma once

// What only the windowing system can do, behind one face: X11 has its own
// implementation (platform_xcb.cpp); elsewhere Qt's own means suffice
// (platform_generic.cpp). CMake picks the file.

#include <functional>

class QWindow;

namespace vcl::platform {

// Before Qt starts: chooses the windowing system where the user has not and
// checks that its display can be reached. False when it cannot; the reason
// has been written as one line to the error output.
bool prepare();

// Whether the desktop shows the application window's task-bar entry, so
// that the forms need none of their own.
bool hasTaskbarWindow();

// What a form's frame offers the user.
struct Frame
{
    bool title = true;
    bool close = true;
    bool minimize = true;
    bool maximize = true;
    bool resizable = true;
};

// Before a form is mapped: no task-bar entry of its own, owned by the
// application window (one program to switchers and stacking), and the frame
// as designed, also where Qt's own hints say less.
void prepareForm(QWindow *form, QWindow *owner, const Frame &frame);

// Before the application window is mapped: it never takes the focus, and
// stays out of pagers; `activated` runs when the desktop hands it the
// activation, which it passes on.
void prepareApplicationWindow(QWindow *window, std::function<void()> activated);

// Whether the desktop holds the window minimised now, as the windowing
// system itself reports it (ahead of the reports still on their way).
bool minimizedByDesktop(QWindow *window);

} // namespace vcl::platform
