#include "windowsystem.h"

#include "replaceable.h"

namespace vcl {

WindowSystem &windowSystem()
{
    return Replaceable<WindowSystem>::current();
}

void setWindowSystem(WindowSystem *system)
{
    Replaceable<WindowSystem>::replace(system);
}

} // namespace vcl
