// Without X11's headers: Qt chooses the windowing system by itself, and
// tells of a display it cannot reach in its own words.
#include "private/windowsystems_p.h"
#include "windowsystem.h"

namespace vcl {

void prepareWindowSystem() {}

void windowSystemStarted() {}

std::unique_ptr<WindowSystem> makeX11WindowSystem()
{
    return nullptr;
}

} // namespace vcl
