// Windowing systems without X11: Qt's own means suffice.
#include <vcl/platform/platform.h>
#include <vcl/platform/windowsystem.h>

#include <QGuiApplication>
#include <QWindow>

namespace vcl::platform {

void prepare() {}

void started() {}

void prepareForm(QWindow *, QWindow *, const Frame &) {}

void setFrame(QWindow *, const Frame &) {}

} // namespace vcl::platform

namespace vcl {

bool WindowSystem::hasTaskbarWindow() const
{
    return false;
}

// Neither callback is kept, so neither ever runs from here; false tells the caller so.
bool WindowSystem::prepareApplicationWindow(QWindow *, std::function<void()>, std::function<void(bool)>)
{
    return false;
}

void WindowSystem::showApplicationWindow(QWindow *window, bool visible)
{
    window->setVisible(visible);
}

void WindowSystem::requestMinimized(QWindow *window, bool minimized)
{
    const Qt::WindowStates states = window->windowStates();
    // Only the minimised bit changes, so a maximised window keeps that state throughout: maximised
    // (2) becomes 3 when minimised and 2 again when brought back.
    window->setWindowStates(minimized ? states | Qt::WindowMinimized : states & ~Qt::WindowMinimized);
}

bool WindowSystem::minimizedByDesktop(QWindow *window) const
{
    // A null window counts as not minimised. The answer is Qt's own record, so it is no newer than
    // the last state Qt set or heard of.
    return window && (window->windowStates() & Qt::WindowMinimized);
}

QWindow *WindowSystem::focusWindow() const
{
    return QGuiApplication::focusWindow();
}

bool WindowSystem::passFocus(QWindow *, QWindow *)
{
    return true; // no offer to answer: the activation that follows gives the focus
}

} // namespace vcl
