#pragma once

// The windowing systems the build has, each made only where Qt runs on it
// (null elsewhere, and where the build lacks it: CMake picks the file that
// answers). windowSystem() asks them in turn; plain Qt answers the rest.

#include <memory>

namespace vcl {

class WindowSystem;

std::unique_ptr<WindowSystem> makeX11WindowSystem();
std::unique_ptr<WindowSystem> makeWaylandWindowSystem();

} // namespace vcl
