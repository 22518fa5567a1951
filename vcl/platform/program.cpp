// The program's names, as the build gives them.
#include "program.h"

namespace vcl {

const ProgramNames &programNames()
{
    static constexpr ProgramNames names{VCL_PROGRAM_EXECUTABLE, VCL_PROGRAM_ID};
    return names;
}

} // namespace vcl
