// X11: what a form's frame offers, said in the Motif hints that window
// managers read.
#include "xcb_p.h"

namespace vcl::xcb {

// Both fields given: where a frame has no buttons Qt leaves the decorations
// out, and a window manager then draws its whole frame.
void setFrameHints(xcb_connection_t *connection, xcb_window_t window, const Frame &frame)
{
    enum : uint32_t { hasFunctions = 1, hasDecorations = 2 };
    enum : uint32_t { canResize = 2, canMove = 4, canMinimize = 8, canMaximize = 16, canClose = 32 };
    enum : uint32_t { border = 2, resizeHandle = 4, title = 8, menu = 16, minimizeButton = 32, maximizeButton = 64 };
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
    if (frame.maximize) {
        functions |= canMaximize;
        decorations |= maximizeButton;
    }
    // openbox maximises only what its functions let it maximise and resize,
    // and unmaximises at any state request a window they no longer allow it.
    if (frame.maximized)
        functions |= canMaximize | canResize;
    const uint32_t hints[5] = {hasFunctions | hasDecorations, functions, decorations, 0, 0};
    const xcb_atom_t motif = atom(connection, Atom::MotifWmHints);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
}

} // namespace vcl::xcb
