// X11: the forms kept off the task bar, where the entry window carries
// the program's one entry.
#include "xcb_p.h"

#include <algorithm>
#include <QWindow>
#include <vector>

namespace vcl::xcb {

namespace {

// Keeps a form off the task bar while it is shown. The state is set before
// every map, but openbox drops _NET_WM_STATE as it lets go of a withdrawn
// window, and where it does so only after the window has been shown again,
// it manages the window without the state. Whenever the manager reports a
// state of the shown form without it, it is asked for it.
class TaskbarGuard : public XcbEventFilter
{
public:
    explicit TaskbarGuard(QWindow *form)
        : XcbEventFilter(form), form_(form), wmState_(atom(connection(), Atom::WmState)),
          netWmState_(atom(connection(), Atom::NetWmState))
    {}

protected:
    bool xcbEvent(const xcb_generic_event_t *event) override
    {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window != idOf(form_) || (notify->atom != wmState_ && notify->atom != netWmState_) || checkPending_)
            return false;
        // Once the events at hand are handled: a manager reports a new
        // window's states in a burst, and the window's first paint need not
        // wait for the server's answers.
        checkPending_ = true;
        QMetaObject::invokeMethod(this, &TaskbarGuard::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        checkPending_ = false;
        if (!form_->isVisible() || !form_->handle())
            return;
        xcb_connection_t *c = connection();
        const xcb_window_t window = idOf(form_);
        const xcb_get_property_cookie_t statesAsked = askAtomList(c, window, Atom::NetWmState);
        const xcb_get_property_cookie_t wmStateAsked = askWmState(c, window);
        const std::vector<xcb_atom_t> states = atomList(c, statesAsked);
        const WmState managed = wmState(c, wmStateAsked);
        const xcb_atom_t skipTaskbar = atom(c, Atom::NetWmStateSkipTaskbar);
        if (std::find(states.begin(), states.end(), skipTaskbar) == states.end() && managed != withdrawnState) {
            requestState(c, window, {Atom::NetWmStateSkipTaskbar});
            xcb_flush(c);
        }
    }

    bool checkPending_ = false;
    QWindow *form_;
    xcb_atom_t wmState_;
    xcb_atom_t netWmState_;
};

} // namespace

void guardTaskbar(QWindow *form)
{
    new TaskbarGuard(form); // owned by the form
}

} // namespace vcl::xcb
