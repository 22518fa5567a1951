// A window's frame: what its border style and icons offer, and the
// maximise a frame without a maximise button still allows.
#include "forms.h"

#include <vcl/platform/windowsystem.h>

#include <QWindow>

vcl::Frame TForm::frame() const
{
    vcl::Frame frame;
    frame.closeBox = borderIcons_ & biSystemMenu;
    // A dialog frame has a close box only.
    frame.minimize = frame.closeBox && borderStyle_ != bsDialog && (borderIcons_ & biMinimize);
    frame.maximize = frame.closeBox && borderStyle_ != bsDialog && (borderIcons_ & biMaximize);
    frame.resizable = borderStyle_ == bsSizeable;
    frame.maximized = maximized_;
    return frame;
}

void TForm::applyBorder()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_ & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // A dialog frame has a close box only.
        if (borderStyle_ != bsDialog && (borderIcons_ & biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderStyle_ != bsDialog && (borderIcons_ & biMaximize))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (flags != windowFlags()) {
        // New flags make Qt forget the window's designed place and size.
        const QRect designed = geometry();
        setWindowFlags(flags);
        move(designed.topLeft());
        resize(designed.size());
    }
    if (borderStyle_ == bsSizeable)
        releaseFixedSize();
    else
        setFixedSize(size());
}

void TForm::releaseFixedSize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm::maximize()
{
    // A window on its way to the screen is the window manager's until it is
    // there: a state asked for in between may be lost.
    if (windowHandle() && windowHandle()->isVisible() && !windowHandle()->isExposed()) {
        maximizeWhenShown_ = true;
        return;
    }
    maximizeWhenShown_ = false;
    allowMaximized();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

// The fixed frame lets go of its size, so that the window can fill the
// screen also without a maximise button, and the desktop is told that the
// window may be maximised.
void TForm::allowMaximized()
{
    releaseFixedSize();
    maximized_ = true;
    if (windowHandle())
        vcl::windowSystem().setFrame(windowHandle(), frame());
}

// Maximised by the desktop itself (a rule, a manager that maximises what
// its functions deny): the frame lets go of its size, and the desktop, told
// so, fits the window to the work area. No geometry is asked for: openbox
// takes a window's own configure request as the end of its maximise, which
// leaves the window as large as the work area and not maximised.
void TForm::maximizedByManager()
{
    // Qt 6.4 draws a maximise button in its own title bar (GNOME Shell on
    // Wayland) whatever the frame offers, and mutter maximises a window of
    // a fixed size when asked: a maximise the frame has no button for is
    // taken back there, unless the program asked for it.
    if (!maximized_ && !frame().maximize && vcl::windowSystem().drawsOwnFrame(windowHandle())) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        return;
    }
    allowMaximized();
}

// Back from a maximise the frame has no maximise button for: the desktop
// offers none again.
void TForm::unmaximized()
{
    maximized_ = false;
    if (windowHandle())
        vcl::windowSystem().setFrame(windowHandle(), frame());
}
