// X11: what a form's frame offers, said in the Motif hints that window
// managers read.
#include "xcb_p.h"

namespace vcl::xcb {

namespace {

enum : uint32_t { hasFunctions = 1, hasDecorations = 2 };
enum : uint32_t { canResize = 2, canMove = 4, canMinimize = 8, canMaximize = 16, canClose = 32 };
enum : uint32_t { border = 2, resizeHandle = 4, title = 8, menu = 16, minimizeButton = 32, maximizeButton = 64 };

void writeHints(xcb_connection_t *connection, xcb_window_t window, uint32_t functions, uint32_t decorations)
{
    const uint32_t hints[5] = {hasFunctions | hasDecorations, functions, decorations, 0, 0};
    const xcb_atom_t motif = atom(connection, Atom::MotifWmHints);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
}

} // namespace

// Both fields given: where a frame has no buttons Qt leaves the decorations
// out, and a window manager then draws its whole frame.
void setFrameHints(xcb_connection_t *connection, xcb_window_t window, const Frame &frame, bool carriesEntry)
{
    // The close function stays where the design has no close box: metacity
    // refuses Alt+F4 without it. Those that draw a close box for every
    // window that may close (icewm, metacity, mutter, KWin) then show one,
    // and it hides the window as Alt+F4 does.
    uint32_t functions = canMove | canClose;
    // Every form has a title bar.
    uint32_t decorations = border | title;
    if (frame.resizable) {
        functions |= canResize;
        decorations |= resizeHandle;
    }
    if (frame.closeBox)
        decorations |= menu;
    if (frame.minimize) {
        functions |= canMinimize;
        decorations |= minimizeButton;
    }
    // The program's minimise is then the manager's iconify of the form, which
    // mutter refuses a window whose functions lack it (WM_CHANGE_STATE).
    if (carriesEntry)
        functions |= canMinimize;
    if (frame.maximize) {
        functions |= canMaximize;
        decorations |= maximizeButton;
    }
    // openbox maximises only what its functions let it maximise and resize,
    // and unmaximises at any state request a window they no longer allow it.
    if (frame.maximized)
        functions |= canMaximize | canResize;
    writeHints(connection, window, functions, decorations);
}

// Qt says "no decorations" for a frameless window and leaves the functions
// to the manager, whose menus for the entry (the task bar's, xfwm4's and
// KWin's) then offered to move, resize and maximise a window of no size:
// xfwm4's Maximize made it an empty window as large as the work area.
void setEntryHints(xcb_connection_t *connection, xcb_window_t window)
{
    writeHints(connection, window, canMinimize | canClose, 0);
}

} // namespace vcl::xcb
