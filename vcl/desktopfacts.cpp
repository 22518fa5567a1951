/*
 * Hands out one shared DesktopFacts, or the replacement last set, which its owner must keep alive;
 * null undoes it.
 */
#include "desktopfacts.h"

namespace vcl {

namespace {

DesktopFacts *replacement = nullptr;

} // namespace

int DesktopFacts::startupShowState() const
{
    return SW_SHOWDEFAULT;
}

DesktopFacts &desktopFacts()
{
    static DesktopFacts desktop;
    return replacement ? *replacement : desktop;
}

void setDesktopFacts(DesktopFacts *facts)
{
    replacement = facts;
}

} // namespace vcl
