// X11: the forms owned by the entry window (their WM_TRANSIENT_FOR),
// so that switchers and stacking take the program as one.
#include "xcb_p.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWindow>

namespace vcl::xcb {

namespace {

constexpr char ownedProperty[] = "_VCL_OWNED";

// Named once the form is mapped: Qt clears WM_TRANSIENT_FOR of a plain
// window as it maps it.
void nameOwner(QWindow *form, QWindow *owner)
{
    xcb_connection_t *c = connection();
    if (!c || !owner || !form->isVisible())
        return;
    const xcb_window_t ownerId = idOf(owner);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, idOf(form), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &ownerId);
    xcb_flush(c);
}

} // namespace

bool owned(QWindow *form)
{
    return form->property(ownedProperty).toBool();
}

void own(QWindow *form, QWindow *owner)
{
    form->setProperty(ownedProperty, true);
    QObject::connect(form, &QWindow::visibleChanged, form, [form, owner = QPointer<QWindow>(owner)](bool visible) {
        if (visible)
            QMetaObject::invokeMethod(
                form, [form, owner] { nameOwner(form, owner); }, Qt::QueuedConnection);
    });
}

// openbox takes no notice of an owner it does not manage yet: a form shown
// before the entry window named it in vain, and names it again once
// the manager takes the window on (before it hears of this).
void nameOwnerAgain(QWindow *owner)
{
    for (QWindow *form : QGuiApplication::topLevelWindows()) {
        if (form != owner && owned(form))
            nameOwner(form, owner);
    }
}

} // namespace vcl::xcb
