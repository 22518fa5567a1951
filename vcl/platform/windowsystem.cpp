/*
 * Answers with the one WindowSystem in force: a replacement if one is set, plain Qt while no
 * application object exists, and otherwise the system's own, picked once by trying X11, then
 * Wayland.
 */
#include "windowsystem.h"

#include "private/windowsystems_p.h"
#include "qtwindowsystem.h"

#include <memory>
#include <QGuiApplication>

namespace vcl {

namespace {

WindowSystem *&replacement()
{
    static WindowSystem *other = nullptr;
    return other;
}

std::unique_ptr<WindowSystem> makeOwn()
{
    if (std::unique_ptr<WindowSystem> x11 = makeX11WindowSystem())
        return x11;
    if (std::unique_ptr<WindowSystem> wayland = makeWaylandWindowSystem())
        return wayland;
    return std::make_unique<QtWindowSystem>();
}

} // namespace

WindowSystem &windowSystem()
{
    if (WindowSystem *other = replacement())
        return *other;
    // Chosen once Qt runs, by the system it runs on; plain Qt until then.
    if (!QGuiApplication::instance()) {
        // Kept apart from `own`, so that an early call does not settle the choice.
        static QtWindowSystem beforeQt;
        return beforeQt;
    }
    static const std::unique_ptr<WindowSystem> own = makeOwn();
    return *own;
}

void setWindowSystem(WindowSystem *system)
{
    // Not owned: the caller keeps it alive while it is in place.
    replacement() = system;
}

} // namespace vcl
