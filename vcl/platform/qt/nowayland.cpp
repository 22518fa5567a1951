// Without Wayland's client library: every platform Qt offers here reports
// its windows' states itself.
#include <vcl/platform/platform.h>
#include <vcl/platform/windowsystem.h>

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

bool drawsOwnFrame(const QWindow *)
{
    return false;
}

} // namespace vcl::platform
