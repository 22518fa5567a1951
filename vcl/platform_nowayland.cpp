// Without Wayland's client library: every platform Qt offers here reports
// its windows' states itself.
#include "platform.h"

namespace vcl::platform {

void watchRestores() {}

bool minimizeUntilRestored(QWindow *, std::function<void()>)
{
    return false;
}

bool awaitsRestores()
{
    return false;
}

QWindow *keyboardWindow()
{
    return nullptr;
}

void stopAwaitingRestore() {}

void watchFrameMinimize(QWindow *, std::function<void()>) {}

} // namespace vcl::platform
