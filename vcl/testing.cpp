/*
 * Keeps process-wide values that tests set and the layer reads back; until set, they give no
 * density, SW_SHOWDEFAULT and unlimited timers.
 */
#include "testing.h"

#include "forms.h"

namespace {

std::optional<int> ppiStandIn;
int showCommand = SW_SHOWDEFAULT;
std::optional<int> timersLeft;

} // namespace

void vcl::testing::setScreenPixelsPerInch(std::optional<int> ppi)
{
    ppiStandIn = ppi;
}

void vcl::testing::setStartupShowState(int command)
{
    showCommand = command;
}

void vcl::testing::setTimersLeft(std::optional<int> count)
{
    timersLeft = count;
}

std::optional<int> vcl::pixelsPerInchStandIn()
{
    return ppiStandIn;
}

int vcl::startupShowState()
{
    return showCommand;
}

bool vcl::takeTimer()
{
    if (!timersLeft)
        return true;
    // With a count of 2, two calls return true and later ones false.
    if (*timersLeft <= 0)
        return false;
    --*timersLeft;
    return true;
}
