/*
 * Hands out the replacement window system if one is set, otherwise a built-in one.
 */
#include "windowsystem.h"

namespace vcl {

namespace {

WindowSystem *replacement = nullptr;

} // namespace

WindowSystem &windowSystem()
{
    static WindowSystem platform;
    return replacement ? *replacement : platform;
}

void setWindowSystem(WindowSystem *system)
{
    // Only the pointer is kept; null brings back the built-in one.
    replacement = system;
}

} // namespace vcl
