#pragma once

// What the X server reports of the program's windows and the window
// manager's view of them, and the messages a task bar, a pager and a window
// manager send: the X desktop tests' helpers.

#include <vcl/forms/application.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <vector>
#include <xcb/xcb.h>

namespace testing {

// A busy machine's desktop can take its time.
constexpr int kPatience = 20000;

inline xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Waits until the X server reports what `holds` asks, giving the program's
// event loop no turn: what the desktop did before the program heard of it.
template <class Predicate> bool serverReports(Predicate holds, int timeout = kPatience)
{
    const QDeadlineTimer deadline(timeout);
    while (!holds()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

inline xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

inline std::vector<uint32_t> windowProperty(xcb_window_t window, const char *name)
{
    std::vector<uint32_t> values;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, window, atom(name), XCB_ATOM_ANY, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

inline xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

inline bool hasState(xcb_window_t window, const char *state)
{
    const auto states = windowProperty(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), atom(state)) != states.end();
}

inline bool skipsTaskbar(xcb_window_t window)
{
    return hasState(window, "_NET_WM_STATE_SKIP_TASKBAR");
}

inline bool maximized(xcb_window_t window)
{
    return hasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ") && hasState(window, "_NET_WM_STATE_MAXIMIZED_VERT");
}

// ICCCM WM_STATE: 1 normal, 3 iconic, 0 (or none) withdrawn.
inline uint32_t wmState(xcb_window_t window)
{
    const auto state = windowProperty(window, "WM_STATE");
    return state.empty() ? 0 : state[0];
}

// On the screen as the X server reports it: mapped, and every ancestor too.
inline bool viewable(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), window), nullptr);
    const bool result = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return result;
}

// Back on the screen as the desktop shows it.
inline bool shown(xcb_window_t window)
{
    return viewable(window) && wmState(window) == 1;
}

// The window with its frame, on the screen, as the X server and the window
// manager's _NET_FRAME_EXTENTS report it.
inline QRect frameOnScreen(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t *place =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, rootWindow(), 0, 0), nullptr);
    QRect frame;
    if (geometry && place)
        frame = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
    free(geometry);
    free(place);
    if (const auto extents = windowProperty(window, "_NET_FRAME_EXTENTS"); extents.size() == 4)
        frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    return frame;
}

inline xcb_window_t idOf(QWidget *w)
{
    return xcb_window_t(w->winId());
}

inline xcb_window_t idOf(QWindow *w)
{
    return xcb_window_t(w->winId());
}

// Sends a client message about `window` to `destination`.
inline void sendMessage(xcb_window_t window, const char *type, std::initializer_list<uint32_t> data,
                        xcb_window_t destination, uint32_t eventMask)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(type);
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection(), 0, destination, eventMask, reinterpret_cast<const char *>(&message));
    xcb_flush(connection());
}

// What a task bar sends when its entry is clicked: 2, from a pager or task bar.
inline void activateFromTaskbar(xcb_window_t window)
{
    sendMessage(window, "_NET_ACTIVE_WINDOW", {2, 0}, rootWindow(),
                XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

// What a pager sends to change a window's state: 0 remove, 1 add.
inline void requestStates(xcb_window_t window, uint32_t action, const char *first, const char *second)
{
    sendMessage(window, "_NET_WM_STATE", {action, atom(first), atom(second), 2}, rootWindow(),
                XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

// What the Motif hints (_MOTIF_WM_HINTS: flags, functions, decorations)
// let a window manager offer. A window without them, or whose flags leave a
// field unset, gets the manager's default for that field, which is all of
// it; a field that has its "all" bit set lists what it takes away.
enum class MotifField : uint32_t { Functions = 1, Decorations = 2 };
enum : uint32_t { kMaximizeFunction = 16, kMaximizeButton = 64 };
inline bool motifOffers(xcb_window_t window, MotifField field, uint32_t bit)
{
    const auto hints = windowProperty(window, "_MOTIF_WM_HINTS");
    const auto index = static_cast<uint32_t>(field); // each field's flag is its index
    if (hints.size() < 3 || !(hints[0] & index))
        return true;
    const uint32_t value = hints[index];
    return (value & 1) ? !(value & bit) : (value & bit) != 0;
}

// What a window manager sends a window that takes the focus itself
// (ICCCM's WM_TAKE_FOCUS).
inline void offerFocus(xcb_window_t window)
{
    sendMessage(window, "WM_PROTOCOLS", {atom("WM_TAKE_FOCUS"), XCB_CURRENT_TIME}, window, XCB_EVENT_MASK_NO_EVENT);
}

// What a window manager passes on to a window the user asks to close.
inline void requestClose(xcb_window_t window)
{
    sendMessage(window, "WM_PROTOCOLS", {atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME}, window, XCB_EVENT_MASK_NO_EVENT);
}

// Named as belonging to the application's window (its task-bar entry).
inline bool ownedByEntry(QWidget *form)
{
    return windowProperty(idOf(form), "WM_TRANSIENT_FOR") == std::vector<uint32_t>{idOf(Application->entryWindow())};
}

// The window the desktop reports active.
inline xcb_window_t activeWindow()
{
    const auto active = windowProperty(rootWindow(), "_NET_ACTIVE_WINDOW");
    return active.empty() ? xcb_window_t(XCB_WINDOW_NONE) : active[0];
}

// The program's windows that a task bar lists: managed, not skipping it.
std::vector<xcb_window_t> taskbarEntries()
{
    std::vector<xcb_window_t> entries;
    for (uint32_t window : windowProperty(rootWindow(), "_NET_CLIENT_LIST")) {
        if (!skipsTaskbar(window))
            entries.push_back(window);
    }
    return entries;
}

} // namespace testing
