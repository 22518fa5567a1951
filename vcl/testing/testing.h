#pragma once

// Replacements for what only the desktop can give, for the tests: a screen
// density, the show state passed at start, a desktop out of timers. They
// live in the test library alone; the layer asks vcl::desktopFacts(), which
// these replace from the first call on.

#include <optional>

namespace vcl::testing {

// The desktop's logical pixels per inch; nullopt measures the screen again.
void setScreenPixelsPerInch(std::optional<int> ppi);
// The show state that the desktop passes at start (SW_* values).
void setStartupShowState(int showCommand);
// How many more timers the desktop grants; nullopt: as many as it has.
void setTimersLeft(std::optional<int> count);
// Qt's offscreen platform stands for a desktop with a task bar, where the
// program's own window carries its entry, as on X11.
void useTaskbarOffscreen();

} // namespace vcl::testing
