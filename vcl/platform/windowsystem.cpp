#include "windowsystem.h"

#include "standin.h"

namespace vcl {

WindowSystem &windowSystem()
{
    return StandIn<WindowSystem>::current();
}

void setWindowSystem(WindowSystem *system)
{
    StandIn<WindowSystem>::replace(system);
}

} // namespace vcl
