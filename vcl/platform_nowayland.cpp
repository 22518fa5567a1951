// Without Wayland's client library: every platform Qt offers here reports
// its windows' states itself.
#include "platform.h"
#include "windowsystem.h"

namespace vcl {

void WindowSystem::watchRestores() {}

bool WindowSystem::minimizeUntilRestored(QWindow *, std::function<void()>)
{
    return false;
}

bool WindowSystem::awaitsRestores() const
{
    return false;
}

QWindow *WindowSystem::keyboardWindow() const
{
    return nullptr;
}

void WindowSystem::stopAwaitingRestore() {}

} // namespace vcl

namespace vcl::platform {

void watchFrameMinimize(QWindow *, std::function<void()>) {}

bool compositorMinimizes()
{
    return true;
}

bool drawsOwnFrame(const QWindow *)
{
    return false;
}

} // namespace vcl::platform
