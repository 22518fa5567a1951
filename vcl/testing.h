#pragma once

// Stand-ins for what only the desktop can give, for the tests: a screen
// density, the show state passed at start, a desktop out of timers. The
// program never calls these; it takes what the desktop gives.

#include <optional>

namespace vcl::testing {

// The desktop's logical pixels per inch; nullopt measures the screen again.
void setScreenPixelsPerInch(std::optional<int> ppi);
// The show state that the desktop passes at start (SW_* values).
void setStartupShowState(int showCommand);
// How many more timers the desktop grants; nullopt: as many as it has.
void setTimersLeft(std::optional<int> count);

} // namespace vcl::testing

namespace vcl {

// What the layer asks; each answers the desktop's own value unless a test
// stands in for it.
std::optional<int> pixelsPerInchStandIn();
int startupShowState();
// Takes one of the desktop's timers; false when none is left.
bool takeTimer();

} // namespace vcl
