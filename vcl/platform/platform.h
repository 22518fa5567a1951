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

// What a form's frame offers the user. Every window closes by the desktop's
// close key; the close box and system menu are what the design may leave out.
struct Frame
{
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

// Where nothing reports a window minimised (Wayland), `minimized` runs when
// the frame the toolkit draws for the window minimises it (Qt's own title
// bar under GNOME Shell, which offers no frames of its own).
void watchFrameMinimize(QWindow *window, std::function<void()> minimized);

// Whether the window's frame is the toolkit's own drawing rather than the
// desktop's (Qt's title bar under GNOME Shell): what its buttons ask for is
// then the program's request, not the desktop's.
bool drawsOwnFrame(const QWindow *window);

// Asked while the session manager's question before the session ends
// (QGuiApplication::commitDataRequest) is being answered: whether it is for
// the end of the session, a log-off or shut-down, rather than for a save
// while the session goes on (X11's checkpoint). True where the platform asks
// only before the end.
bool sessionEnding();

} // namespace vcl::platform
