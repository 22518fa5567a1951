#pragma once

// A scripted X11 window manager: a client of its own on the test's X server,
// on a thread of its own, that manages windows as a plain manager does (no
// frames, the focus where it maps or activates a window, iconify by unmap)
// and plays, each as an option, the quirks of real managers that the
// platform's X11 code answers below the desktop model's seam. The end-to-end
// suites prove the same quirks against the real managers.

#include <QRect>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace testing {

struct ManagerQuirks
{
    // Drops a window's _NET_WM_STATE as it lets the withdrawn window go, as
    // EWMH asks (KWin, openbox).
    bool dropsStatesOnWithdraw = false;
    // Drops them late, only as the window is shown again, and so manages it
    // without the states the program set before the map (openbox, when the
    // program withdraws and shows a window in quick succession).
    bool dropsStatesLate = false;
    // Has a state for windows its switcher leaves out (KWin's
    // _KDE_NET_WM_STATE_SKIP_SWITCHER).
    bool switcherState = false;
    // Has no minimise (i3): lists no minimise action, and answers a request
    // to iconify a window by writing its Normal state back.
    bool neverIconifies = false;
    // A rule that maps the window of this role maximised (openbox's
    // per-application <maximized>, KWin's window rules), whatever its size
    // hints allow.
    std::string maximizedByRule;
    // Leaves a window as large as it made it when its maximise ends (openbox
    // after a full screen). The state changes before the size, as with every
    // manager.
    bool keepsSizeOnRestore = false;
    // The user's restore comes in the same turn as the iconify asked of it,
    // before the manager shows anything of the iconify: the window stays
    // mapped and Normal and is offered the focus (mutter, which writes a
    // window's states only as it next lays out the screen). It answers a
    // conversion of its selection, as mutter does.
    bool restoresAsItIconifies = false;
};

class FakeWindowManager
{
public:
    // The work area: the screen less a panel at the bottom.
    static constexpr QRect kWorkArea{0, 0, 1280, 1000};

    explicit FakeWindowManager(const ManagerQuirks &quirks) : quirks_(quirks)
    {
        c_ = xcb_connect(nullptr, nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        // The server grants the redirect on the root to one client at a time, so an error means
        // that another manager holds the screen. The request is checked, which waits for the
        // server's verdict, because nothing may be announced before it is known.
        const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t *error =
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &redirect));
        managing_ = !error;
        free(error);
        if (!managing_)
            return;
        announce();
        adoptWindows();
        xcb_flush(c_);
        // Started last, so that the thread finds the check window, the records and the lists
        // complete.
        thread_ = std::thread([this] { run(); });
    }

    // Stops the thread before the connection it uses is closed. If the screen was never won there
    // is no thread, and only the connection is closed.
    ~FakeWindowManager()
    {
        if (thread_.joinable()) {
            // Set before the wake message, so that the thread sees it once the message gets it out
            // of its wait.
            stopping_ = true;
            xcb_client_message_event_t wake = {};
            wake.response_type = XCB_CLIENT_MESSAGE;
            wake.format = 32;
            wake.window = check_;
            wake.type = atom("_NET_SUPPORTING_WM_CHECK");
            // With an empty event mask the server sends the message to the client that created the
            // window, here this same connection. messaged() has no branch for this type, so it
            // does nothing but end the wait.
            xcb_send_event(c_, 0, check_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&wake));
            xcb_flush(c_);
            thread_.join();
        }
        // Events that serverTime() set aside and run() no longer took; they are owned by the queue
        // until next() hands them out.
        for (xcb_generic_event_t *event : pending_)
            free(event);
        xcb_disconnect(c_);
    }

    // The thread holds a pointer to this object, and the destructor closes the connection, so
    // there can be no copies.
    FakeWindowManager(const FakeWindowManager &) = delete;
    FakeWindowManager &operator=(const FakeWindowManager &) = delete;

    // Whether it holds the screen (no other manager did).
    bool managing() const { return managing_; }
    // How many times it has maximised a window.
    int maximizes() const { return maximizes_; }
    // The owner (WM_TRANSIENT_FOR) the window named as of its latest map
    // request, in the order the server reports: what a manager that reads
    // it then takes the window on with. None before a map.
    xcb_window_t ownerAtMap(xcb_window_t window) const
    {
        const std::lock_guard<std::mutex> lock(ownerMutex_);
        const auto found = ownerAtMap_.find(window);
        return found != ownerAtMap_.end() ? found->second : xcb_window_t(XCB_WINDOW_NONE);
    }

private:
    // These are ICCCM's own numbers. They are written to WM_STATE and compared with WM_HINTS and
    // WM_CHANGE_STATE, so they must not be renumbered.
    enum WmState : uint32_t { Withdrawn = 0, Normal = 1, Iconic = 3 };

    // What is known of one window. The record outlives a withdraw, which only sets its state, so
    // that statesToDrop is still there at the next map; forget() erases it when the window is
    // destroyed.
    struct Client
    {
        WmState state = Withdrawn;
        std::vector<xcb_atom_t> states;
        // Unmaps of its own still to be reported by the server.
        int unmapsOwed = 0;
        // Its states are to be dropped as it is shown again.
        bool statesToDrop = false;
        // The geometry from before the window was maximised, to which changeStates() returns it.
        QRect normal;
    };

    // Asks the server at every call and waits for the reply, creating the atom if it does not
    // exist. Events that arrive meanwhile stay in xcb's queue.
    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    }

    // Replaces a property of 32-bit items. Atoms, windows and cardinals are all 32 bits wide in
    // xcb, so one vector type serves for each, with `type` telling them apart. An empty vector
    // leaves an empty property, not a missing one.
    void setAtoms(xcb_window_t window, const char *property, const std::vector<xcb_atom_t> &values,
                  xcb_atom_t type = XCB_ATOM_ATOM)
    {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom(property), type, 32, uint32_t(values.size()),
                            values.data());
    }

    // A property's value as the server holds it, if held in that format.
    std::string rawProperty(xcb_window_t window, const char *name, uint8_t format) const
    {
        // The length is counted in units of four bytes, so at most 4096 bytes are read. A missing
        // property comes back with format 0 and so gives an empty string, as does a window that is
        // gone.
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atom(name), XCB_ATOM_ANY, 0, 1024), nullptr);
        std::string bytes;
        if (reply && reply->format == format)
            bytes.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                         xcb_get_property_value_length(reply));
        free(reply);
        return bytes;
    }

    std::vector<uint32_t> property(xcb_window_t window, const char *name) const
    {
        // Four bytes make one value: a WM_HINTS of 36 bytes gives nine. Callers must check the
        // size before they index, since a missing property gives none.
        const std::string bytes = rawProperty(window, name, 32);
        std::vector<uint32_t> values(bytes.size() / 4);
        memcpy(values.data(), bytes.data(), values.size() * 4);
        return values;
    }

    std::string role(xcb_window_t window) const { return rawProperty(window, "WM_WINDOW_ROLE", 8); }

    QRect geometry(xcb_window_t window) const
    {
        xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
        // The position is relative to the parent, which is the root for these unframed windows. A
        // window that is gone gives a null rectangle.
        const QRect result = reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
        free(reply);
        return result;
    }

    void announce()
    {
        check_ = xcb_generate_id(c_);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, check_, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        setAtoms(root_, "_NET_SUPPORTING_WM_CHECK", {check_}, XCB_ATOM_WINDOW);
        setAtoms(check_, "_NET_SUPPORTING_WM_CHECK", {check_}, XCB_ATOM_WINDOW);
        const char name[] = "fake";
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, check_, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            sizeof name - 1, name);
        std::vector<xcb_atom_t> supported;
        for (const char *name : {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST",
                                 "_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW", "_NET_WORKAREA", "_NET_WM_STATE",
                                 "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                 "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_NAME"})
            supported.push_back(atom(name));
        // Every manager that minimises says so among its allowed actions.
        if (!quirks_.neverIconifies) {
            supported.push_back(atom("_NET_WM_ALLOWED_ACTIONS"));
            supported.push_back(atom("_NET_WM_ACTION_MINIMIZE"));
        }
        if (quirks_.switcherState)
            supported.push_back(atom("_KDE_NET_WM_STATE_SKIP_SWITCHER"));
        setAtoms(root_, "_NET_SUPPORTED", supported);
        setAtoms(root_, "_NET_WORKAREA",
                 {uint32_t(kWorkArea.x()), uint32_t(kWorkArea.y()), uint32_t(kWorkArea.width()),
                  uint32_t(kWorkArea.height())},
                 XCB_ATOM_CARDINAL);
        setAtoms(root_, "_NET_ACTIVE_WINDOW", {XCB_WINDOW_NONE}, XCB_ATOM_WINDOW);
        if (quirks_.restoresAsItIconifies)
            xcb_set_selection_owner(c_, check_, atom("WM_S0"), XCB_CURRENT_TIME);
        publishLists();
    }

    // ICCCM: the owner of the manager's selection converts it; the answer
    // goes out in the order of the manager's events.
    void converted(const xcb_selection_request_event_t *request)
    {
        xcb_selection_notify_event_t answer = {};
        answer.response_type = XCB_SELECTION_NOTIFY;
        answer.requestor = request->requestor;
        answer.selection = request->selection;
        answer.target = request->target;
        answer.time = request->time;
        if (request->target == atom("TIMESTAMP")) {
            const uint32_t time = 0;
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request->requestor, request->property, XCB_ATOM_INTEGER, 32,
                                1, &time);
            answer.property = request->property;
        }
        xcb_send_event(c_, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&answer));
    }

    // The windows an earlier manager left on screen or iconic.
    void adoptWindows()
    {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (!tree)
            return;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        // The tree lists the children from bottom to top, the order that order_ keeps.
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t window = children[i];
            xcb_get_window_attributes_reply_t *attributes =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr);
            const bool mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
            const bool managed = attributes && !attributes->override_redirect;
            free(attributes);
            // An unmapped window may be iconic or merely not shown yet; only the WM_STATE left on
            // it tells which. One without it is left alone until it asks to be mapped.
            const std::vector<uint32_t> state = property(window, "WM_STATE");
            // Override-redirect windows ask not to be managed, and the check window is itself a
            // child of the root.
            if (!managed || window == check_)
                continue;
            if (mapped)
                manage(window, Normal);
            else if (!state.empty() && state[0] == Iconic)
                manage(window, Iconic);
        }
        free(tree);
    }

    void manage(xcb_window_t window, WmState state)
    {
        Client &client = clients_[window];
        client.state = state;
        // The window's own property is the source here, so states a client sets before the map are
        // taken over, as are those left by an earlier manager.
        client.states.clear();
        for (uint32_t s : property(window, "_NET_WM_STATE"))
            client.states.push_back(s);
        // Removed before it is added, so that a window known already moves to the top and is
        // listed once.
        order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
        order_.push_back(window);
        setWmState(window, state);
        publishLists();
    }

    void run()
    {
        while (!stopping_) {
            xcb_generic_event_t *event = next();
            // A null event means that the connection is broken, and no more will come.
            if (!event)
                break;
            handle(event);
            free(event);
            // Requests made while handling the event may still sit in xcb's buffer; they are sent
            // before the thread sleeps again.
            xcb_flush(c_);
        }
    }

    xcb_generic_event_t *next()
    {
        // Events set aside arrived before those still in xcb's queue, so they go first to keep the
        // server's order.
        if (!pending_.empty()) {
            xcb_generic_event_t *event = pending_.front();
            pending_.pop_front();
            return event;
        }
        return xcb_wait_for_event(c_);
    }

    // A timestamp of the server's, for the focus it offers.
    xcb_timestamp_t serverTime()
    {
        // Appending nothing leaves the name as it is, yet the server still reports a property
        // change, and the report carries its time.
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, check_, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, 0, nullptr);
        xcb_flush(c_);
        while (xcb_generic_event_t *event = xcb_wait_for_event(c_)) {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == check_) {
                const xcb_timestamp_t time = notify->time;
                free(event);
                return time;
            }
            // Not the report waited for, but perhaps a map or unmap request that must not be lost:
            // next() hands it out later.
            pending_.push_back(event);
        }
        return XCB_CURRENT_TIME;
    }

    void handle(const xcb_generic_event_t *event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY:
            created(reinterpret_cast<const xcb_create_notify_event_t *>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            propertyChanged(reinterpret_cast<const xcb_property_notify_event_t *>(event));
            break;
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t *>(event)->window;
            {
                const std::lock_guard<std::mutex> lock(ownerMutex_);
                ownerAtMap_[window] = owners_[window];
            }
            mapRequested(window);
            break;
        }
        case XCB_UNMAP_NOTIFY:
            unmapped(reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window, event->response_type & 0x80);
            break;
        case XCB_DESTROY_NOTIFY:
            forget(reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window);
            break;
        case XCB_CONFIGURE_REQUEST:
            configureRequested(reinterpret_cast<const xcb_configure_request_event_t *>(event));
            break;
        case XCB_CLIENT_MESSAGE:
            messaged(reinterpret_cast<const xcb_client_message_event_t *>(event));
            break;
        case XCB_SELECTION_REQUEST:
            converted(reinterpret_cast<const xcb_selection_request_event_t *>(event));
            break;
        default:
            break;
        }
    }

    // A new top-level window's owner is followed from here on: read once
    // after its property changes are heard, then from each report.
    void created(const xcb_create_notify_event_t *event)
    {
        if (event->parent != root_ || event->override_redirect)
            return;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, event->window, XCB_CW_EVENT_MASK, &mask);
        readOwner(event->window);
    }

    void propertyChanged(const xcb_property_notify_event_t *event)
    {
        if (event->atom != XCB_ATOM_WM_TRANSIENT_FOR || event->window == check_)
            return;
        if (event->state == XCB_PROPERTY_DELETE)
            owners_[event->window] = XCB_WINDOW_NONE;
        else
            readOwner(event->window);
    }

    void readOwner(xcb_window_t window)
    {
        const std::vector<uint32_t> owner = property(window, "WM_TRANSIENT_FOR");
        owners_[window] = owner.empty() ? xcb_window_t(XCB_WINDOW_NONE) : owner.front();
    }

    void mapRequested(xcb_window_t window)
    {
        Client &client = clients_[window];
        // The deletion goes ahead of manage(), which reads the property. States that the program
        // set between its withdraw and this map are therefore lost too, which is the quirk being
        // played.
        if (std::exchange(client.statesToDrop, false))
            xcb_delete_property(c_, window, atom("_NET_WM_STATE"));
        // An iconic window skips this block: its map request is a restore, and the hints and rules
        // for a new window do not apply again.
        if (client.state == Withdrawn) {
            // Registered as withdrawn, so that the client lists leave it out until show() or
            // iconify() decides its state.
            manage(window, Withdrawn);
            const std::vector<uint32_t> hints = property(window, "WM_HINTS");
            // Bit 2 of the flags says that the initial state, the third value, is set. With flags
            // 3 and a third value of 3 the window starts iconic and is neither mapped nor focused.
            if (hints.size() > 2 && (hints[0] & 2) && hints[2] == Iconic) {
                iconify(window);
                return;
            }
            if (!quirks_.maximizedByRule.empty() && role(window) == quirks_.maximizedByRule) {
                // Read before place() fills the work area, or the size to return to would be lost.
                clients_[window].normal = geometry(window);
                setState(window, atom("_NET_WM_STATE_MAXIMIZED_VERT"), true);
                setState(window, atom("_NET_WM_STATE_MAXIMIZED_HORZ"), true);
                place(window, kWorkArea);
            }
        }
        show(window);
        focus(window);
    }

    void show(xcb_window_t window)
    {
        // Listed before its WM_STATE says it is managed, so that a reader
        // never finds it managed and not listed.
        clients_[window].state = Normal;
        // This publishes the lists, which leave out withdrawn windows; hence the state set just
        // before.
        raise(window);
        xcb_map_window(c_, window);
        setWmState(window, Normal);
        setState(window, atom("_NET_WM_STATE_HIDDEN"), false);
    }

    void iconify(xcb_window_t window)
    {
        Client &client = clients_[window];
        // Only a mapped window owes an unmap report. One that starts iconic was never mapped, and
        // a count for it would later swallow a real withdraw.
        if (client.state == Normal) {
            ++client.unmapsOwed;
            xcb_unmap_window(c_, window);
        }
        client.state = Iconic;
        setWmState(window, Iconic);
        setState(window, atom("_NET_WM_STATE_HIDDEN"), true);
        if (active_ == window)
            focus(XCB_WINDOW_NONE);
        publishLists();
    }

    // The client withdraws the window (an unmap of its own, or the message
    // ICCCM has it send for an iconic window).
    void unmapped(xcb_window_t window, bool synthetic)
    {
        // Looked up without the index operator, which would add a record for windows that are not
        // managed, such as pop-up menus.
        auto found = clients_.find(window);
        if (found == clients_.end())
            return;
        Client &client = found->second;
        // The report of this manager's own unmap, not a withdraw. Iconifying raises the count from
        // 0 to 1, the server's report brings it back to 0, and the window stays iconic. A
        // synthetic report comes from a client and is never counted against it.
        if (!synthetic && client.unmapsOwed > 0) {
            --client.unmapsOwed;
            return;
        }
        // A client that withdraws a shown window may cause two reports, the server's and the
        // synthetic one ICCCM asks for; the second ends here.
        if (client.state == Withdrawn)
            return;
        client.state = Withdrawn;
        if (quirks_.dropsStatesLate) {
            client.statesToDrop = true;
        } else if (quirks_.dropsStatesOnWithdraw) {
            client.states.clear();
            xcb_delete_property(c_, window, atom("_NET_WM_STATE"));
        }
        xcb_delete_property(c_, window, atom("WM_STATE"));
        order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
        if (active_ == window)
            focus(XCB_WINDOW_NONE);
        publishLists();
    }

    void forget(xcb_window_t window)
    {
        // Reports also come for windows without a record; erasing these changes nothing.
        clients_.erase(window);
        order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
        if (active_ == window)
            focus(XCB_WINDOW_NONE);
        publishLists();
    }

    void configureRequested(const xcb_configure_request_event_t *request)
    {
        const auto found = clients_.find(request->window);
        const bool maximized = found != clients_.end() && has(found->second, "_NET_WM_STATE_MAXIMIZED_VERT");
        // Clients do not restack windows through this request, so order_ stays true to what
        // raise() did.
        uint16_t mask = request->value_mask & ~(XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE);
        // A maximised window keeps the work area whatever the client asks; only a border width can
        // still pass.
        if (maximized)
            mask &= ~(XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
        std::vector<uint32_t> values;
        // X reads the values in the order of the mask's bits, lowest first, so this order matters.
        // A request for x and width has mask 1 + 4 = 5 and sends just those two values.
        const std::pair<uint16_t, uint32_t> fields[] = {
            {XCB_CONFIG_WINDOW_X, uint32_t(request->x)},
            {XCB_CONFIG_WINDOW_Y, uint32_t(request->y)},
            {XCB_CONFIG_WINDOW_WIDTH, request->width},
            {XCB_CONFIG_WINDOW_HEIGHT, request->height},
            {XCB_CONFIG_WINDOW_BORDER_WIDTH, request->border_width},
        };
        for (const auto &[bit, value] : fields) {
            if (mask & bit)
                values.push_back(value);
        }
        xcb_configure_window(c_, request->window, mask, values.data());
    }

    void messaged(const xcb_client_message_event_t *message)
    {
        const xcb_window_t window = message->window;
        if (message->type == atom("WM_CHANGE_STATE") && message->data.data32[0] == Iconic) {
            if (!clients_.count(window) || clients_[window].state != Normal)
                return;
            if (quirks_.neverIconifies)
                setWmState(window, Normal);
            else if (quirks_.restoresAsItIconifies)
                focus(window);
            else
                iconify(window);
        } else if (message->type == atom("_NET_ACTIVE_WINDOW")) {
            auto found = clients_.find(window);
            if (found == clients_.end() || found->second.state == Withdrawn)
                return;
            if (found->second.state == Iconic)
                show(window);
            raise(window);
            focus(window);
        } else if (message->type == atom("_NET_WM_STATE")) {
            changeStates(window, message->data.data32[0], {message->data.data32[1], message->data.data32[2]});
        }
    }

    // A pager's or the program's request: 0 remove, 1 add, 2 toggle.
    void changeStates(xcb_window_t window, uint32_t action, std::initializer_list<xcb_atom_t> states)
    {
        auto found = clients_.find(window);
        if (found == clients_.end() || found->second.state == Withdrawn)
            return;
        Client &client = found->second;
        const bool wasMaximized = has(client, "_NET_WM_STATE_MAXIMIZED_VERT");
        for (xcb_atom_t state : states) {
            if (state == XCB_ATOM_NONE)
                continue;
            const bool present = std::find(client.states.begin(), client.states.end(), state) != client.states.end();
            setState(window, state, action == 2 ? !present : action == 1);
        }
        const bool maximized = has(client, "_NET_WM_STATE_MAXIMIZED_VERT");
        if (maximized && !wasMaximized) {
            client.normal = geometry(window);
            place(window, kWorkArea);
            ++maximizes_;
        } else if (!maximized && wasMaximized && !quirks_.keepsSizeOnRestore) {
            place(window, client.normal);
        }
    }

    bool has(const Client &client, const char *state) const
    {
        return std::find(client.states.begin(), client.states.end(), atom(state)) != client.states.end();
    }

    void setState(xcb_window_t window, xcb_atom_t state, bool on)
    {
        // The index operator adds a record for an unknown window, so callers see to it that the
        // window is managed.
        std::vector<xcb_atom_t> &states = clients_[window].states;
        const auto found = std::find(states.begin(), states.end(), state);
        if (on && found == states.end())
            states.push_back(state);
        else if (!on && found != states.end())
            states.erase(found);
        setAtoms(window, "_NET_WM_STATE", states);
    }

    void setWmState(xcb_window_t window, WmState state)
    {
        // The second value is the icon window, of which this manager has none.
        setAtoms(window, "WM_STATE", {state, XCB_WINDOW_NONE}, atom("WM_STATE"));
    }

    void place(xcb_window_t window, const QRect &rect)
    {
        // A negative coordinate keeps its bit pattern in the unsigned value, and the server reads
        // it as signed again.
        const uint32_t values[] = {uint32_t(rect.x()), uint32_t(rect.y()), uint32_t(rect.width()),
                                   uint32_t(rect.height())};
        xcb_configure_window(
            c_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            values);
    }

    void raise(xcb_window_t window)
    {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        // Mirrors in order_ the restack just asked of the server.
        order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
        order_.push_back(window);
        publishLists();
    }

    // The focus to a window that takes it, or the offer of it (WM_TAKE_FOCUS)
    // to one that takes it itself.
    void focus(xcb_window_t window)
    {
        active_ = window;
        setAtoms(root_, "_NET_ACTIVE_WINDOW", {window}, XCB_ATOM_WINDOW);
        if (window == XCB_WINDOW_NONE) {
            // With no window active the focus follows the pointer, so that keys are not sent to a
            // window that was withdrawn or iconified.
            xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
            return;
        }
        const std::vector<uint32_t> hints = property(window, "WM_HINTS");
        // Bit 1 of the flags says that the input field, the second value, is set. A window without
        // hints or without that bit counts as taking input; flags 1 with a second value of 0 means
        // that it does not.
        const bool input = hints.size() < 2 || !(hints[0] & 1) || hints[1];
        const std::vector<uint32_t> protocols = property(window, "WM_PROTOCOLS");
        const bool takesFocus = std::find(protocols.begin(), protocols.end(), atom("WM_TAKE_FOCUS")) != protocols.end();
        // The offer needs a real timestamp, as ICCCM does not allow CurrentTime in WM_TAKE_FOCUS.
        // Fetching it may set other events aside in pending_.
        const xcb_timestamp_t time = serverTime();
        if (input)
            xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window, time);
        // Only a window that declines input but knows the protocol gets the offer and sets the
        // focus itself. One with neither is marked active and gets nothing.
        if (takesFocus && !input) {
            xcb_client_message_event_t offer = {};
            offer.response_type = XCB_CLIENT_MESSAGE;
            offer.format = 32;
            offer.window = window;
            offer.type = atom("WM_PROTOCOLS");
            offer.data.data32[0] = atom("WM_TAKE_FOCUS");
            offer.data.data32[1] = time;
            xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&offer));
        }
    }

    void publishLists()
    {
        std::vector<xcb_atom_t> managed;
        for (xcb_window_t window : order_) {
            // Withdrawn windows can be in order_, as mapRequested() registers a window before its
            // state is decided.
            if (clients_[window].state != Withdrawn)
                managed.push_back(window);
        }
        setAtoms(root_, "_NET_CLIENT_LIST", managed, XCB_ATOM_WINDOW);
        setAtoms(root_, "_NET_CLIENT_LIST_STACKING", managed, XCB_ATOM_WINDOW);
    }

    ManagerQuirks quirks_;
    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t check_ = XCB_WINDOW_NONE;
    xcb_window_t active_ = XCB_WINDOW_NONE;
    bool managing_ = false;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> maximizes_ = 0;
    std::map<xcb_window_t, Client> clients_;
    std::map<xcb_window_t, xcb_window_t> owners_;
    mutable std::mutex ownerMutex_;
    std::map<xcb_window_t, xcb_window_t> ownerAtMap_;
    std::vector<xcb_window_t> order_; // bottom to top
    std::deque<xcb_generic_event_t *> pending_;
    std::thread thread_;
};

} // namespace testing
