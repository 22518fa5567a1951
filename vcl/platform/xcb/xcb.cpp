// X11: the task-bar entry, the frames and the focus, said to the window
// manager in its own terms (ICCCM, EWMH, Motif hints) where Qt says less.
// The rooms behind it share xcb_p.h: the property plumbing
// (atoms.cpp), the frame, the owner, the task bar and the entry.
#include "x11windowsystem.h"
#include "xcb_p.h"

#include <vcl/platform/private/windowsystems_p.h>
#include <vcl/platform/trace.h>

#include <memory>
#include <optional>
#include <QGuiApplication>
#include <QWindow>
#include <string>
#include <utility>

namespace vcl::xcb {

bool onX11()
{
    return QGuiApplication::platformName() == u"xcb";
}

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && onX11() ? x11->connection() : nullptr;
}

xcb_window_t idOf(QWindow *window)
{
    return static_cast<xcb_window_t>(window->winId());
}

xcb_window_t inputFocus(xcb_connection_t *connection)
{
    const Reply<xcb_get_input_focus_reply_t> reply{
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)};
    return reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace vcl::xcb

namespace vcl {

using namespace vcl::xcb;

std::unique_ptr<WindowSystem> makeX11WindowSystem()
{
    return onX11() ? std::make_unique<X11WindowSystem>() : nullptr;
}

namespace {

// GNOME Shell's overview and window switcher show the windows that do not
// skip the task bar, and no other (js/ui/workspace.js _isOverviewWindow,
// js/ui/altTab.js getWindows): with the entry window, all they show of the
// program is a box of no size, and nothing of its forms. There the main form
// carries the entry. Plain mutter ("Mutter") draws neither; it keeps the
// entry window, as every other manager does.
X11WindowSystem::EntryCarrier carrierUnder(const std::string &manager)
{
    return manager == "GNOME Shell" ? X11WindowSystem::EntryCarrier::MainForm
                                    : X11WindowSystem::EntryCarrier::EntryWindow;
}

} // namespace

X11WindowSystem::X11WindowSystem()
{
    manager_ = connection() ? managerName(connection()) : std::string();
    carrier_ = carrierUnder(manager_);
    qCDebug(lcDesktop) << "the window manager is" << manager_.c_str() << "and"
                       << (carrier_ == EntryCarrier::MainForm ? "the main form" : "the entry window")
                       << "carries the entry";
}

bool X11WindowSystem::carriesEntry(const QWindow *form) const
{
    return form && form == carrierForm_;
}

void X11WindowSystem::prepareForm(QWindow *form, QWindow *owner, const Frame &frame)
{
    xcb_connection_t *c = connection();
    if (!c || !form)
        return;
    const xcb_window_t window = idOf(form);
    if (carrier_ == EntryCarrier::MainForm && !owner)
        carrierForm_ = form;
    // The entry window alone is on the task bar; the forms belong to it, so
    // that switchers and stacking take the program as one. Under GNOME Shell
    // every form is on it, as its overview and switchers show no other
    // window; its dash gives the forms one entry, those owned by the main
    // form going with it (shell-window-tracker.c). A manager with no task
    // bar has no use for the owner, and may place an owned window where it
    // likes (weston's); the form keeps its place. The owner is named first:
    // it gives the window new flags, and with them Qt's own frame hints,
    // which the form's replace.
    const bool offTaskbar = carrier_ == EntryCarrier::EntryWindow;
    const bool ownedForm = owner && managerSupports(c, Atom::NetWmStateSkipTaskbar);
    if (ownedForm && offTaskbar && !owned(form))
        guardTaskbar(form);
    if (ownedForm)
        own(form, owner);
    // The state goes with every withdraw, as EWMH asks, and is set again
    // before every show.
    if (offTaskbar)
        addState(c, window, Atom::NetWmStateSkipTaskbar);
    setFrameHints(c, window, frame, carriesEntry(form));
    xcb_flush(c);
}

void X11WindowSystem::setFrame(QWindow *form, const Frame &frame)
{
    if (xcb_connection_t *c = connection(); c && form) {
        const xcb_window_t window = idOf(form);
        setFrameHints(c, window, frame, carriesEntry(form));
        // openbox keeps a window of a fixed size at that size when its rule
        // maximises it, and fits it to the work area once asked again after
        // the window may grow.
        if (frame.maximized && (form->windowStates() & Qt::WindowMaximized))
            requestState(c, window, {Atom::NetWmStateMaximizedVert, Atom::NetWmStateMaximizedHorz});
        xcb_flush(c);
    }
}

bool X11WindowSystem::hasEntryWindow() const
{
    return onX11() && carrier_ == EntryCarrier::EntryWindow;
}

bool X11WindowSystem::prepareEntryWindow(QWindow *window, std::function<void()> activated,
                                         std::function<void(bool)> minimized)
{
    // Shown after the first form, it is not to take the activation from it:
    // a user time of 0 to the window manager (EWMH), which Qt's xcb plugin
    // gives a window so marked.
    window->setProperty("_q_showWithoutActivating", true);
    xcb_connection_t *c = connection();
    if (!c) {
        window->create();
        return false;
    }
    // Below every form in the window manager's stacking (EWMH's "below"
    // state, which Qt sets for this hint), however it orders the windows it
    // restores or activates. fluxbox puts a window's transients in its
    // owner's layer (FluxboxWindow::init), the forms then below every other
    // program's window; it raises the owner with them, below them, anyway.
    if (manager_ != "Fluxbox")
        window->setFlags(window->flags() | Qt::WindowStaysOnBottomHint);
    window->create();
    setEntryHints(c, idOf(window));
    xcb_flush(c);
    relayEntry(window, std::move(activated), std::move(minimized));
    return true;
}

void X11WindowSystem::showEntryWindow(QWindow *window, bool visible)
{
    xcb_connection_t *c = connection();
    if (c)
        entryShows(window, visible);
    window->setVisible(visible);
    if (visible && c)
        nameOwnerAgain(window);
}

void X11WindowSystem::requestMinimized(QWindow *window, bool minimized)
{
    xcb_connection_t *c = connection();
    if (!c) {
        QtWindowSystem::requestMinimized(window, minimized);
        return;
    }
    const xcb_window_t id = idOf(window);
    if (minimized) {
        // ICCCM's WM_CHANGE_STATE, which asks the window manager to iconify
        // a window it manages (a window not yet mapped is mapped iconic);
        // the entry asks it itself, after its round trip through the manager.
        if (!entryAsksMinimized(window))
            askWindowManager(c, id, Atom::WmChangeState, {iconicState});
    } else {
        entryAsksRestored(window);
        // ICCCM: mapping an iconic window asks to show it again; a window
        // on screen is already mapped, and nothing happens.
        xcb_map_window(c, id);
    }
    xcb_flush(c);
}

// A manager that offers the minimise lists its action (EWMH), as every
// stacking manager does. i3 lists none: it answers WM_CHANGE_STATE by writing
// Normal back. Nor does wlroots' manager for XWayland: sway marks a window
// it is asked to minimise Iconic while another has the focus, and shows it
// all the same.
bool X11WindowSystem::canMinimize() const
{
    xcb_connection_t *c = connection();
    return !c || managerSupports(c, Atom::NetWmActionMinimize);
}

bool X11WindowSystem::minimizedByManager(QWindow *window) const
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return QtWindowSystem::minimizedByManager(window);
    // As the window manager has set it by now: of several windows it
    // minimises at once, Qt may have passed on the report of one only.
    return wmState(c, idOf(window)) == iconicState;
}

// ICCCM's answer to WM_TAKE_FOCUS: the focus set with the offer's time.
// The X server ignores it where the focus moved after that time, and
// refuses it for a window that is no longer viewable: xfwm4 offers the
// focus to the entry window before it iconifies the form the user
// was in, and an activation request then would have it restore that form.
bool X11WindowSystem::passFocus(QWindow *window, QWindow *form)
{
    xcb_connection_t *c = connection();
    const std::optional<xcb_timestamp_t> offered = c ? focusOfferTime(window) : std::nullopt;
    if (!offered || !form->handle())
        return true;
    const Reply<xcb_generic_error_t> refused{
        xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, idOf(form), *offered))};
    return !refused && inputFocus(c) == idOf(form);
}

QWindow *X11WindowSystem::focusWindow() const
{
    xcb_connection_t *c = connection();
    if (!c)
        return QtWindowSystem::focusWindow();
    const xcb_window_t focus = inputFocus(c);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && idOf(window) == focus)
            return window;
    }
    return nullptr;
}

} // namespace vcl
