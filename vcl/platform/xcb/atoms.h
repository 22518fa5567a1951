#pragma once

// X11's property plumbing: the atoms the layer speaks in, the server's
// replies, the window properties read and written, the requests to the window
// manager, and what the window manager says it supports.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace vcl::xcb {

// A reply of the X server, freed with its owner.
struct FreeDeleter
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// The atoms the layer speaks in, named in atomNames (atoms.cpp)
// in this order.
enum class Atom : std::size_t {
    WmProtocols,
    WmTakeFocus,
    WmDeleteWindow,
    WmState,
    WmChangeState,
    NetSupported,
    NetSupportingWmCheck,
    NetWmName,
    Utf8String,
    NetWmState,
    NetWmStateHidden,
    NetWmStateSkipTaskbar,
    NetWmStateMaximizedVert,
    NetWmStateMaximizedHorz,
    NetWmStateFullscreen,
    NetWmStateDemandsAttention,
    // The minimise among the actions a manager offers (EWMH's allowed actions).
    NetWmActionMinimize,
    // KWin's own state for a window its window switcher leaves out.
    KdeNetWmStateSkipSwitcher,
    MotifWmHints,
    // The window manager's selection on the first screen (ICCCM), a target
    // its owner converts, and the layer's own property the answer goes to.
    WmS0,
    Timestamp,
    ManagerRoundTrip,
    Count
};

// The atom on this connection. The server names them all together at the
// first question: one round trip instead of one each.
xcb_atom_t atom(xcb_connection_t *connection, Atom name);

xcb_window_t rootOf(xcb_connection_t *connection);

// The atoms of a window's property of type ATOM (empty where it has none),
// asked for and then read: several questions take one round trip.
xcb_get_property_cookie_t askAtomList(xcb_connection_t *connection, xcb_window_t window, Atom property);
std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_get_property_cookie_t asked);
std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_window_t window, Atom property);

// Adds a state to _NET_WM_STATE of a window not yet mapped; Qt keeps it when
// it maps the window.
void addState(xcb_connection_t *connection, xcb_window_t window, Atom added);

// ICCCM's WM_STATE: the state the window manager holds a window in, asked for
// and then read (withdrawn where the window has none).
enum WmState : uint32_t { withdrawnState = 0, normalState = 1, iconicState = 3 };
xcb_get_property_cookie_t askWmState(xcb_connection_t *connection, xcb_window_t window);
WmState wmState(xcb_connection_t *connection, xcb_get_property_cookie_t asked);
WmState wmState(xcb_connection_t *connection, xcb_window_t window);
// The state the window manager is to take a window on in when it is next
// mapped from withdrawn (WM_HINTS' initial_state), the other hints kept. Qt
// writes it only as the program changes the window's state itself, and not
// back to Normal after the window manager restored the window.
void setInitialState(xcb_connection_t *connection, xcb_window_t window, WmState state);

// A request about a window to the window manager: a client message of that
// type to the root window (ICCCM, EWMH).
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, Atom type,
                      std::initializer_list<uint32_t> data);

// Asks the window manager to add one state to a window it manages, or two at
// once (a maximise both ways), or to take them away, as an application asks.
void requestState(xcb_connection_t *connection, xcb_window_t window, std::initializer_list<Atom> states,
                  bool add = true);

// Whether the window manager says it knows a hint (EWMH's _NET_SUPPORTED),
// read once for each window manager.
bool managerSupports(xcb_connection_t *connection, Atom hint);

// The window manager's name, as it writes it on its check window (EWMH's
// _NET_SUPPORTING_WM_CHECK and _NET_WM_NAME); empty where no manager says.
std::string managerName(xcb_connection_t *connection);

} // namespace vcl::xcb
