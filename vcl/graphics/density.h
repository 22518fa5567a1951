#pragma once

namespace vcl {

// The desktop's logical pixels per inch, read once at start.
int screenPixelsPerInch();

} // namespace vcl
