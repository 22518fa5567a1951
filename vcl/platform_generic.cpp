// Windowing systems without X11: Qt's own means suffice.
#include "platform.h"

#include <QGuiApplication>
#include <QWindow>

namespace vcl::platform {

void prepare() {}

void started() {}

bool hasTaskbarWindow()
{
    // The offscreen desktop stands in for one with a task bar in the tests.
    return QGuiApplication::platformName() == u"offscreen";
}

void prepareForm(QWindow *, QWindow *, const Frame &) {}

void setFrame(QWindow *, const Frame &) {}

bool prepareApplicationWindow(QWindow *, std::function<void()>, std::function<void(bool)>)
{
    return false;
}

void showApplicationWindow(QWindow *window, bool visible)
{
    window->setVisible(visible);
}

void requestMinimized(QWindow *window, bool minimized)
{
    const Qt::WindowStates states = window->windowStates();
    window->setWindowStates(minimized ? states | Qt::WindowMinimized : states & ~Qt::WindowMinimized);
}

bool minimizedByDesktop(QWindow *window)
{
    return window && (window->windowStates() & Qt::WindowMinimized);
}

QWindow *focusWindow()
{
    return QGuiApplication::focusWindow();
}

bool passFocus(QWindow *, QWindow *)
{
    return true; // no offer to answer: the activation that follows gives the focus
}

} // namespace vcl::platform
