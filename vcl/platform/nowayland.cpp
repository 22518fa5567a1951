// Without Wayland's client library, or Qt's native interface to it.
#include "private/windowsystems_p.h"
#include "windowsystem.h"

namespace vcl {

std::unique_ptr<WindowSystem> makeWaylandWindowSystem()
{
    return nullptr;
}

} // namespace vcl
