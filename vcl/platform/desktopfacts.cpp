#include "desktopfacts.h"

#include "standin.h"

namespace vcl {

int DesktopFacts::startupShowState() const
{
    return SW_SHOWDEFAULT;
}

DesktopFacts &desktopFacts()
{
    return StandIn<DesktopFacts>::current();
}

void setDesktopFacts(DesktopFacts *facts)
{
    StandIn<DesktopFacts>::replace(facts);
}

} // namespace vcl
