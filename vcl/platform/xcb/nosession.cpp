// Where libICE's and libSM's headers are not at hand, X11's session manager
// is not asked which save it wants: its question is taken for the end.
#include "x11windowsystem.h"

namespace vcl {

bool X11WindowSystem::sessionEnding() const
{
    return QtWindowSystem::sessionEnding();
}

} // namespace vcl
