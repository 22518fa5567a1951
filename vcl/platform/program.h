#pragma once

// The program's names as the desktop knows them. The layer names no program
// of its own: the build that makes the program tells it these
// (VCL_PROGRAM_EXECUTABLE and VCL_PROGRAM_ID, set before vcl/ is added).

namespace vcl {

struct ProgramNames
{
    // The executable's name: the program's name Qt is given (X11's
    // WM_CLASS), the title where the executable's path says none, the
    // prefix of a message written before Qt runs.
    const char *executable;
    // The reverse-DNS application id: the desktop entry's file name without
    // ".desktop", by which a Wayland compositor and the task bars match the
    // windows to the entry and its icon.
    const char *applicationId;
};

const ProgramNames &programNames();

} // namespace vcl
