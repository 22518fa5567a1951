#pragma once

#include <optional>

// The show states a desktop passes to a program at start.
enum TShowCommand {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
    SW_SHOWDEFAULT = 10,
};

namespace vcl {

// What the layer asks of the desktop it runs on and cannot read from Qt
// alone. The layer's own answers are the desktop's; a test library may put
// others in their place.
class DesktopFacts
{
public:
    virtual ~DesktopFacts() = default;

    // The logical pixels per inch; nullopt measures the screen.
    virtual std::optional<int> pixelsPerInch() const { return std::nullopt; }
    // The show state the desktop passed at start (SW_* values).
    virtual int startupShowState() const;
    // Takes one of the desktop's timers; false when none is left.
    virtual bool takeTimer() { return true; }
};

// The facts in force: the desktop's own unless others were put in place.
DesktopFacts &desktopFacts();
// Puts other facts in place; nullptr brings back the desktop's own.
void setDesktopFacts(DesktopFacts *facts);

} // namespace vcl
