// Where the session manager's question tells nothing more: it is asked only
// before the session ends.
#include <vcl/platform/platform.h>

namespace vcl::platform {

bool sessionEnding()
{
    return true;
}

} // namespace vcl::platform
