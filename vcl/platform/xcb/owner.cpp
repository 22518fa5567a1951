// X11: the forms owned by the entry window (their WM_TRANSIENT_FOR),
// so that switchers and stacking take the program as one.
#include "xcb_p.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWindow>

namespace vcl::xcb {

bool owned(QWindow *form)
{
    return form->transientParent() != nullptr;
}

// Qt's xcb plugin writes a window's WM_TRANSIENT_FOR as it maps it, in the
// same request stream as the map: the transient parent's for a window of a
// dialog's type, and none for any other, whose owner it deletes
// (QXcbWindow::show). So the form is of a dialog's type to Qt, and the
// window manager takes it on owned: named after the map, the owner would
// reach a manager that has taken the form on as a window of its own, or
// has read it before the owner came (fluxbox then keeps the form in a
// layer of its own, apart from the other form it restores). To the window
// manager it stays a normal window (Qt's type property, listed first):
// mutter puts a dialog on the task bar whatever its hints say while it
// does not manage the owner, as at the start, before the entry is shown.
// Set again before each show, since new flags of the widget replace the
// window's.
void own(QWindow *form, QWindow *owner)
{
    constexpr int normalType = 0x000001; // QXcbWindow::WindowType::Normal
    form->setProperty("_q_xcb_wm_window_type", normalType);
    form->setTransientParent(owner);
    if (form->type() != Qt::Dialog)
        form->setFlags((form->flags() & ~Qt::WindowType_Mask) | Qt::Dialog);
}

// openbox takes no notice of an owner it does not manage yet: a form shown
// before the entry window named it in vain, and names it again once the
// manager takes the entry on (before it hears of this).
void nameOwnerAgain(QWindow *owner)
{
    xcb_connection_t *c = connection();
    const xcb_window_t ownerId = idOf(owner);
    for (QWindow *form : QGuiApplication::topLevelWindows()) {
        if (form->transientParent() == owner && form->isVisible())
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, idOf(form), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                                &ownerId);
    }
    xcb_flush(c);
}

} // namespace vcl::xcb
