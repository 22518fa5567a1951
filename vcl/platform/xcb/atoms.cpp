// X11's property plumbing: the atoms, the properties read and written, the
// requests to the window manager and the cache of what it supports.
#include "atoms.h"

#include "xcb_p.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>

namespace vcl::xcb {

namespace {

// In the order of Atom.
constexpr const char *atomNames[] = {"WM_PROTOCOLS",
                                     "WM_TAKE_FOCUS",
                                     "WM_DELETE_WINDOW",
                                     "WM_STATE",
                                     "WM_CHANGE_STATE",
                                     "_NET_SUPPORTED",
                                     "_NET_SUPPORTING_WM_CHECK",
                                     "_NET_WM_NAME",
                                     "UTF8_STRING",
                                     "_NET_WM_STATE",
                                     "_NET_WM_STATE_HIDDEN",
                                     "_NET_WM_STATE_SKIP_TASKBAR",
                                     "_NET_WM_STATE_MAXIMIZED_VERT",
                                     "_NET_WM_STATE_MAXIMIZED_HORZ",
                                     "_NET_WM_STATE_FULLSCREEN",
                                     "_NET_WM_STATE_DEMANDS_ATTENTION",
                                     "_NET_WM_ACTION_MINIMIZE",
                                     "_KDE_NET_WM_STATE_SKIP_SWITCHER",
                                     "_MOTIF_WM_HINTS",
                                     "WM_S0",
                                     "TIMESTAMP",
                                     "_VCL_MANAGER_ROUND_TRIP"};
// Catches a missing or extra name but not two swapped ones: the enum value is the index into this
// table, so both lists change together.
static_assert(std::size(atomNames) == std::size_t(Atom::Count));

// What the layer keeps of one connection lives as long as the application,
// which owns it.
template <typename T> T &ofConnection(xcb_connection_t *connection)
{
    // Type and connection must both match, so each connection has its own AtomTable and its own
    // ManagerSupport. T has to make itself a child of qApp when constructed, or this search would
    // miss it and the next call would make another.
    for (QObject *child : qApp->children()) {
        if (auto *found = dynamic_cast<T *>(child); found && found->connection() == connection)
            return *found;
    }
    return *new T(connection); // owned by the application
}

// The atoms of one connection, all asked for together and then read.
class AtomTable : public QObject
{
public:
    explicit AtomTable(xcb_connection_t *connection) : QObject(qApp), connection_(connection)
    {
        std::array<xcb_intern_atom_cookie_t, std::size(atomNames)> asked;
        // Sending all the requests before waiting for the first reply costs about one round trip
        // rather than one per name. The 0 lets the server create names it does not know yet.
        for (std::size_t i = 0; i < asked.size(); ++i)
            asked[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(atomNames[i])), atomNames[i]);
        for (std::size_t i = 0; i < asked.size(); ++i) {
            // Where a request fails, the entry stays 0, which is XCB_ATOM_NONE.
            if (const Reply<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(connection, asked[i], nullptr)})
                atoms_[i] = reply->atom;
        }
    }

    xcb_connection_t *connection() const { return connection_; }
    xcb_atom_t operator[](Atom name) const { return atoms_[std::size_t(name)]; }

private:
    xcb_connection_t *connection_;
    std::array<xcb_atom_t, std::size(atomNames)> atoms_ = {};
};

// What the window manager says it supports, read at the first question and
// again only once the root window reports a new manager (its
// _NET_SUPPORTING_WM_CHECK) or a new list. Qt hears the root window's
// property changes for its own use.
class ManagerSupport : public XcbEventFilter
{
public:
    // The two atoms are looked up here once, so that the event filter only compares numbers. The
    // lookup may create the connection's AtomTable; ofConnection has finished walking the children
    // by then.
    explicit ManagerSupport(xcb_connection_t *connection)
        : XcbEventFilter(qApp), connection_(connection), root_(rootOf(connection)),
          check_(atom(connection, Atom::NetSupportingWmCheck)), list_(atom(connection, Atom::NetSupported))
    {}

    xcb_connection_t *connection() const { return connection_; }

    bool supports(Atom hint)
    {
        // An empty list counts as an answer too: where the manager publishes nothing, hints are
        // answered false without asking again until a property change resets the cache.
        if (!supported_)
            supported_ = atomList(connection_, root_, Atom::NetSupported);
        return std::find(supported_->begin(), supported_->end(), atom(connection_, hint)) != supported_->end();
    }

protected:
    bool xcbEvent(const xcb_generic_event_t *event) override
    {
        // The top bit only marks events sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // Only drops the list; the next supports() reads it anew, so no reply is awaited while an
        // event is being handled.
        if (notify->window == root_ && (notify->atom == check_ || notify->atom == list_))
            supported_.reset();
        return false;
    }

private:
    xcb_connection_t *connection_;
    xcb_window_t root_;
    xcb_atom_t check_;
    xcb_atom_t list_;
    std::optional<std::vector<xcb_atom_t>> supported_;
};

} // namespace

xcb_atom_t atom(xcb_connection_t *connection, Atom name)
{
    // The first call for a connection waits for the whole table; later ones answer from memory.
    return ofConnection<AtomTable>(connection)[name];
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    // Read from the setup data received on connecting, without a round trip; it is the root of the
    // first screen listed there.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_get_property_cookie_t askAtomList(xcb_connection_t *connection, xcb_window_t window, Atom property)
{
    // The length counts units of 32 bits, so up to 1024 atoms are read. The cookie has to be
    // passed on to atomList, which collects the reply.
    return xcb_get_property(connection, 0, window, atom(connection, property), XCB_ATOM_ATOM, 0, 1024);
}

// Apart from the asking, so that a caller can send several requests before it waits for the first
// answer.
std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_get_property_cookie_t asked)
{
    std::vector<xcb_atom_t> atoms;
    const Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(connection, asked, nullptr)};
    // A property that is not set comes back as a reply of format 0, and one of another type comes
    // without data; both give an empty list, as a failed request does.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        // The length is in bytes: 12 bytes are 3 atoms.
        atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return atoms;
}

std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_window_t window, Atom property)
{
    return atomList(connection, askAtomList(connection, window, property));
}

// Writes the property itself, which is the way before the window is mapped. Once the window is
// managed, the property is the window manager's, and changes are asked for through requestState.
void addState(xcb_connection_t *connection, xcb_window_t window, Atom added)
{
    const xcb_atom_t state = atom(connection, added);
    std::vector<xcb_atom_t> atoms = atomList(connection, window, Atom::NetWmState);
    if (std::find(atoms.begin(), atoms.end(), state) != atoms.end())
        return;
    atoms.push_back(state);
    // Replaces the whole list, so the states read above are written back with the new one: {A}
    // becomes {A, B}.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, Atom::NetWmState), XCB_ATOM_ATOM,
                        32, static_cast<uint32_t>(atoms.size()), atoms.data());
}

// The window manager reads this hint when a withdrawn window is mapped, so it has to be written
// before that; a window already managed does not change state by it.
void setInitialState(xcb_connection_t *connection, xcb_window_t window, WmState state)
{
    // WM_HINTS: flags, input, initial_state, then the icon's and the group's
    // fields, kept as they are.
    constexpr uint32_t stateHint = 1u << 1;
    std::array<uint32_t, 9> hints{};
    const Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr)};
    if (reply && reply->format == 32) {
        const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        // A shorter property fills only the front: 32 bytes give 8 values, and the ninth stays 0.
        const int count = std::min<int>(xcb_get_property_value_length(reply.get()) / 4, int(hints.size()));
        std::copy(values, values + count, hints.begin());
    }
    // The state counts only while its flag is set, so both are compared before the write is
    // spared.
    if ((hints[0] & stateHint) && hints[2] == state)
        return;
    // Adds the one bit and keeps the others: flags 1 (input given) become 3.
    hints[0] |= stateHint;
    hints[2] = state;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        uint32_t(hints.size()), hints.data());
}

xcb_get_property_cookie_t askWmState(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t wmStateAtom = atom(connection, Atom::WmState);
    return xcb_get_property(connection, 0, window, wmStateAtom, wmStateAtom, 0, 2);
}

WmState wmState(xcb_connection_t *connection, xcb_get_property_cookie_t asked)
{
    const Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(connection, asked, nullptr)};
    // Only the first value, the state, is used; the second would be the icon window.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4)
        return WmState(*static_cast<const uint32_t *>(xcb_get_property_value(reply.get())));
    // A window without WM_STATE is one the manager does not manage; a failed request is answered
    // the same way.
    return withdrawnState;
}

WmState wmState(xcb_connection_t *connection, xcb_window_t window)
{
    return wmState(connection, askWmState(connection, window));
}

// `data` holds at most five values, the room in the event; those left out stay 0. This is only a
// request: the manager may refuse it, and nothing here waits for the outcome or flushes the
// connection.
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, Atom type,
                      std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, type);
    std::copy(data.begin(), data.end(), event.data.data32);
    // Goes to the root window with these two masks because the manager listens there; event.window
    // tells which window is meant.
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// Two states travel in one message so that a pair such as the vertical and horizontal maximise
// changes together.
void requestState(xcb_connection_t *connection, xcb_window_t window, std::initializer_list<Atom> states, bool add)
{
    Q_ASSERT(states.size() == 1 || states.size() == 2);
    const auto nth = [&](std::size_t i) {
        return i < states.size() ? atom(connection, states.begin()[i]) : xcb_atom_t(XCB_ATOM_NONE);
    };
    // Adding both maximised states sends {1, vertical, horizontal, 1}; removing a single state
    // sends {0, state, 0, 1}.
    askWindowManager(connection, window, Atom::NetWmState, {add ? 1u : 0u, nth(0), nth(1), 1 /* an application */});
}

bool managerSupports(xcb_connection_t *connection, Atom hint)
{
    return ofConnection<ManagerSupport>(connection).supports(hint);
}

std::string managerName(xcb_connection_t *connection)
{
    // Two steps: the root window's property names a window kept by the manager, and that window
    // carries the manager's name.
    const Reply<xcb_get_property_reply_t> check{
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, rootOf(connection),
                                                atom(connection, Atom::NetSupportingWmCheck), XCB_ATOM_WINDOW, 0, 1),
                               nullptr)};
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4)
        return {};
    const xcb_window_t window = *static_cast<const xcb_window_t *>(xcb_get_property_value(check.get()));
    // If that window is gone by now, the request fails and the name is empty. At most 256 units of
    // four bytes are read, 1024 bytes.
    const Reply<xcb_get_property_reply_t> name{
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, atom(connection, Atom::NetWmName),
                                                atom(connection, Atom::Utf8String), 0, 256),
                               nullptr)};
    if (!name || name->format != 8)
        return {};
    // Built with its length, as property data need not end in a null byte.
    return std::string(static_cast<const char *>(xcb_get_property_value(name.get())),
                       std::size_t(xcb_get_property_value_length(name.get())));
}

} // namespace vcl::xcb
