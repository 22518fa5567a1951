/*
 * Keeps the facts in force in one replaceable slot, whose pointer is borrowed, never owned.
 */
#include "desktopfacts.h"

#include "replaceable.h"

namespace vcl {

int DesktopFacts::startupShowState() const
{
    return SW_SHOWDEFAULT;
}

DesktopFacts &desktopFacts()
{
    return Replaceable<DesktopFacts>::current();
}

void setDesktopFacts(DesktopFacts *facts)
{
    Replaceable<DesktopFacts>::replace(facts);
}

} // namespace vcl
