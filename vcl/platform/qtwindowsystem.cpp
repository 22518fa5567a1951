// Plain Qt's answers, where a windowing system has nothing of its own.
#include "qtwindowsystem.h"

#include <QGuiApplication>
#include <QWindow>

namespace vcl {

void QtWindowSystem::prepareForm(QWindow *, QWindow *, const Frame &) {}

void QtWindowSystem::setFrame(QWindow *, const Frame &) {}

void QtWindowSystem::watchFrameMinimize(QWindow *, std::function<void()>) {}

bool QtWindowSystem::drawsOwnFrame(const QWindow *) const
{
    return false;
}

bool QtWindowSystem::hasEntryWindow() const
{
    return false;
}

// Both callbacks are dropped unused; the false answer leaves the caller to follow Qt's
// window-state events.
bool QtWindowSystem::prepareEntryWindow(QWindow *, std::function<void()>, std::function<void(bool)>)
{
    return false;
}

void QtWindowSystem::showEntryWindow(QWindow *window, bool visible)
{
    window->setVisible(visible);
}

bool QtWindowSystem::passFocus(QWindow *, QWindow *)
{
    return true; // no offer to answer: the activation that follows gives the focus
}

void QtWindowSystem::requestMinimized(QWindow *window, bool minimized)
{
    const Qt::WindowStates states = window->windowStates();
    // The other state bits are carried over, since setWindowStates replaces the whole set: a
    // full-screen window (4) becomes 5 when minimised and returns to 4, not to a normal window.
    window->setWindowStates(minimized ? states | Qt::WindowMinimized : states & ~Qt::WindowMinimized);
}

bool QtWindowSystem::canMinimize() const
{
    return true;
}

bool QtWindowSystem::minimizedByManager(QWindow *window) const
{
    // The null test comes first, so a missing window reads as not minimised.
    return window && (window->windowStates() & Qt::WindowMinimized);
}

QWindow *QtWindowSystem::focusWindow() const
{
    // Null while no window of the program has the focus.
    return QGuiApplication::focusWindow();
}

void QtWindowSystem::watchRestores() {}

// The window is not minimised here and the callback is dropped, so on false the caller still has
// to make the request, as requestMinimized does.
bool QtWindowSystem::minimizeUntilRestored(QWindow *, std::function<void()>)
{
    return false;
}

bool QtWindowSystem::awaitsRestores() const
{
    return false;
}

void QtWindowSystem::stopAwaitingRestore() {}

bool QtWindowSystem::sessionEnding() const
{
    return true;
}

} // namespace vcl
