// X11: the task-bar entry, the frames and the focus, said to the window
// manager in its own terms (ICCCM, EWMH, Motif hints) where Qt says less.
#include "platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWindow>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == u"xcb";
}

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && onX11() ? x11->connection() : nullptr;
}

// The atoms the layer speaks in, named by the server once for the
// application and all asked for together: one round trip instead of one each.
class AtomTable : public QObject
{
public:
    static constexpr const char *names[] = {"WM_PROTOCOLS",
                                            "WM_TAKE_FOCUS",
                                            "WM_STATE",
                                            "WM_CHANGE_STATE",
                                            "_NET_SUPPORTED",
                                            "_NET_WM_STATE",
                                            "_NET_WM_STATE_SKIP_TASKBAR",
                                            "_KDE_NET_WM_STATE_SKIP_SWITCHER",
                                            "_MOTIF_WM_HINTS"};

    explicit AtomTable(xcb_connection_t *connection) : QObject(qApp)
    {
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i)
            cookies[i] = intern(connection, names[i]);
        for (std::size_t i = 0; i < std::size(names); ++i)
            atoms_[i] = reply(connection, cookies[i]);
    }

    static xcb_intern_atom_cookie_t intern(xcb_connection_t *connection, const char *name)
    {
        return xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    }

    static xcb_atom_t reply(xcb_connection_t *connection, xcb_intern_atom_cookie_t cookie)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    // XCB_ATOM_NONE for a name not in the table.
    xcb_atom_t find(const char *name) const
    {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (std::strcmp(names[i], name) == 0)
                return atoms_[i];
        }
        return XCB_ATOM_NONE;
    }

private:
    xcb_atom_t atoms_[std::size(names)] = {};
};

// The child of `owner` of that class. The layer's classes here have no
// meta-object of their own, so QObject::findChild would take any child.
template <typename T> T *childOf(const QObject *owner)
{
    for (QObject *child : owner->children()) {
        if (auto *found = dynamic_cast<T *>(child))
            return found;
    }
    return nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    auto *table = childOf<AtomTable>(qApp);
    if (!table)
        table = new AtomTable(connection); // owned by the application
    if (const xcb_atom_t known = table->find(name); known != XCB_ATOM_NONE)
        return known;
    return AtomTable::reply(connection, AtomTable::intern(connection, name));
}

constexpr char ownedProperty[] = "_kvirdla_owned";

xcb_window_t idOf(QWindow *window)
{
    return static_cast<xcb_window_t>(window->winId());
}

// The atoms of a window's property of type ATOM (empty where it has none),
// asked for and then read: several questions take one round trip.
xcb_get_property_cookie_t askAtomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    return xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
}

std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    std::vector<xcb_atom_t> atoms;
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return atoms;
}

std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    return atomList(connection, askAtomList(connection, window, property));
}

// Adds a state to _NET_WM_STATE of a window not yet mapped. The window
// manager drops the property when a window is withdrawn, so it is set again
// before every show; Qt keeps it when it maps the window.
void addState(xcb_connection_t *connection, xcb_window_t window, const char *name)
{
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t added = atom(connection, name);
    std::vector<xcb_atom_t> atoms = atomList(connection, window, state);
    if (std::find(atoms.begin(), atoms.end(), added) != atoms.end())
        return;
    atoms.push_back(added);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

// Whether the window manager says it knows a hint (EWMH's _NET_SUPPORTED).
bool managerSupports(xcb_connection_t *connection, const char *hint)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<xcb_atom_t> supported = atomList(connection, root, atom(connection, "_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), atom(connection, hint)) != supported.end();
}

// Whether the window manager keeps windows off its task bar when asked,
// that is whether there is a task bar to speak of.
bool hasTaskbar(xcb_connection_t *connection)
{
    return managerSupports(connection, "_NET_WM_STATE_SKIP_TASKBAR");
}

// KWin's own state for a window its window switcher leaves out.
constexpr char skipSwitcherState[] = "_KDE_NET_WM_STATE_SKIP_SWITCHER";

// A request about a window to the window manager: a client message of that
// type to the root window (ICCCM, EWMH).
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, const char *type,
                      std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, type);
    std::copy(data.begin(), data.end(), event.data.data32);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// Asks the window manager to add a state to a window it manages, or to take
// it away, as an application asks it.
void requestState(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t state, bool add = true)
{
    askWindowManager(connection, window, "_NET_WM_STATE", {add ? 1u : 0u, state, 0, 1 /* an application */});
}

// The Motif hints, with both fields given: Qt leaves the decorations out
// where a frame has no buttons, and window managers then draw their own.
void setFrameHints(xcb_connection_t *connection, xcb_window_t window, const vcl::platform::Frame &frame)
{
    enum : uint32_t { hasFunctions = 1, hasDecorations = 2 };
    enum : uint32_t { canResize = 2, canMove = 4, canMinimize = 8, canMaximize = 16, canClose = 32 };
    enum : uint32_t { border = 2, resizeHandle = 4, title = 8, menu = 16, minimizeButton = 32, maximizeButton = 64 };
    // The close function stays where the design has no close box: managers
    // refuse Alt+F4 without it (metacity). Those that draw a close box for
    // every closeable window then show one, and it hides the window as
    // Alt+F4 does.
    uint32_t functions = canMove | canClose;
    uint32_t decorations = border;
    if (frame.resizable) {
        functions |= canResize;
        decorations |= resizeHandle;
    }
    if (frame.title)
        decorations |= title;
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
    // Managers maximise only what may be maximised and resized, and undo a
    // maximise when a window's functions no longer allow it.
    if (frame.maximized)
        functions |= canMaximize | canResize;
    const uint32_t hints[5] = {hasFunctions | hasDecorations, functions, decorations, 0, 0};
    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
}

// ICCCM WM_STATE: the state the window manager holds a window in.
enum WmState : uint32_t { withdrawnState = 0, normalState = 1, iconicState = 3 };

xcb_get_property_cookie_t askWmState(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t wmStateAtom = atom(connection, "WM_STATE");
    return xcb_get_property(connection, 0, window, wmStateAtom, wmStateAtom, 0, 2);
}

WmState wmState(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    WmState state = withdrawnState;
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            state = WmState(*static_cast<const uint32_t *>(xcb_get_property_value(reply)));
        std::free(reply);
    }
    return state;
}

WmState wmState(xcb_connection_t *connection, xcb_window_t window)
{
    return wmState(connection, askWmState(connection, window));
}

// Hears the X events Qt receives, for as long as its owner lives.
class XcbEventFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit XcbEventFilter(QObject *owner) : QObject(owner) { qApp->installNativeEventFilter(this); }
    ~XcbEventFilter() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) final
    {
        if (type == "xcb_generic_event_t")
            xcbEvent(static_cast<const xcb_generic_event_t *>(message));
        return false;
    }

protected:
    // Qt handles every event as well.
    virtual void xcbEvent(const xcb_generic_event_t *event) = 0;
};

// What the window manager does to the application window, in its own terms.
// The window takes no input focus (its WM_HINTS say so, from
// Qt::WindowDoesNotAcceptFocus); the window manager offers it the focus with
// WM_TAKE_FOCUS instead, which it passes on. Its state is reported as the
// window manager's events arrive: Qt reads WM_STATE as it handles a change
// and compares it with what it read last, and so misses an iconify and a
// restore that come together.
//
// Where the window manager's switcher has a state of its own for windows it
// leaves out (KWin's), the window is left out while the program is on
// screen: the forms are in the switcher, and picking the window that shows
// nothing would only dim the screen around it. Minimised, the program is
// this window alone, and it is in the switcher again.
class EntryRelay : public XcbEventFilter
{
public:
    EntryRelay(QWindow *window, std::function<void()> activated, std::function<void(bool)> minimized)
        : XcbEventFilter(window), window_(idOf(window)), activated_(std::move(activated)),
          minimized_(std::move(minimized))
    {
        xcb_connection_t *c = connection();
        protocols_ = atom(c, "WM_PROTOCOLS");
        takeFocus_ = atom(c, "WM_TAKE_FOCUS");
        wmState_ = atom(c, "WM_STATE");
        if (managerSupports(c, skipSwitcherState))
            skipSwitcher_ = atom(c, skipSwitcherState);
    }

    // The time of the desktop's latest offer of the focus.
    xcb_timestamp_t offerTime() const { return offerTime_; }

    // The program shows or withdraws the window, minimised or not, with the
    // requests that follow the one numbered `sequence`.
    void programShows(bool visible, bool minimized, unsigned sequence)
    {
        // The manager drops the states of a withdrawn window.
        if (visible && !minimized && skipSwitcher_ != XCB_ATOM_NONE)
            addState(connection(), window_, skipSwitcherState);
        if (!visible && !withdrawn_) {
            withdrawnFrom_ = uint16_t(sequence);
            withdrawn_ = true;
            span_ = true;
        } else if (visible && withdrawn_) {
            withdrawnUntil_ = uint16_t(sequence);
            withdrawn_ = false;
        }
    }

protected:
    void xcbEvent(const xcb_generic_event_t *event) override
    {
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (client->window == window_ && client->type == protocols_ && client->format == 32 &&
                client->data.data32[0] == takeFocus_) {
                // After Qt has read the event's time, which the activation uses.
                offerTime_ = client->data.data32[1];
                QMetaObject::invokeMethod(this, activated_, Qt::QueuedConnection);
            }
            break;
        }
        // A window manager iconifies a window by unmapping it and restores
        // it by mapping it again; the events come one by one, in order.
        // Unmapped by the program itself, the window is no longer shown.
        case XCB_UNMAP_NOTIFY:
            if (reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window == window_ &&
                !withdrawnByProgram(event->sequence))
                report(true);
            break;
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == window_)
                report(false);
            break;
        case XCB_PROPERTY_NOTIFY: {
            // A manager that keeps a minimised window mapped (mutter, as a
            // compositing manager does) says so in
            // WM_STATE alone, read at once, in the order of its events. A
            // Normal read there only answers an Iconic one: the manager
            // writes WM_STATE again unchanged, also while the program's
            // own minimise is on its way.
            const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (property->window == window_ && property->atom == wmState_ &&
                property->state == XCB_PROPERTY_NEW_VALUE) {
                const WmState state = wmState(connection(), window_);
                if (state == iconicState || (state == normalState && iconic_))
                    report(state == iconicState);
            }
            break;
        }
        default:
            break;
        }
    }

private:
    // An unmap the server made between the program's withdraw and its next
    // show is the withdraw's own, also when it arrives after that show: the
    // event's number is that of the last request the server had done.
    bool withdrawnByProgram(uint16_t sequence)
    {
        if (!span_)
            return false;
        if (int16_t(sequence - withdrawnFrom_) < 0)
            return false;
        if (withdrawn_ || int16_t(sequence - withdrawnUntil_) < 0)
            return true;
        span_ = false; // past the show: the numbers may wrap round from here
        return false;
    }

    void report(bool iconic)
    {
        iconic_ = iconic;
        if (skipSwitcher_ != XCB_ATOM_NONE) {
            xcb_connection_t *c = connection();
            requestState(c, window_, skipSwitcher_, !iconic);
            xcb_flush(c);
        }
        minimized_(iconic);
    }

    xcb_timestamp_t offerTime_ = XCB_CURRENT_TIME;
    bool iconic_ = false;
    bool span_ = false;
    bool withdrawn_ = false;
    uint16_t withdrawnFrom_ = 0;
    uint16_t withdrawnUntil_ = 0;
    xcb_window_t window_;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t takeFocus_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t skipSwitcher_ = XCB_ATOM_NONE;
    std::function<void()> activated_;
    std::function<void(bool)> minimized_;
};

// Keeps a form off the task bar while it is shown. The state is set before
// every map, but a window manager drops _NET_WM_STATE as it lets go of a
// withdrawn window (openbox), and where it does so only after the window has
// been shown again, it manages the window without the state. Whenever the
// manager reports a state of the shown form without it, it is asked for it.
class TaskbarGuard : public XcbEventFilter
{
public:
    explicit TaskbarGuard(QWindow *form) : XcbEventFilter(form), form_(form)
    {
        xcb_connection_t *c = connection();
        wmState_ = atom(c, "WM_STATE");
        netWmState_ = atom(c, "_NET_WM_STATE");
        skipTaskbar_ = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    }

protected:
    void xcbEvent(const xcb_generic_event_t *event) override
    {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window != idOf(form_) || (notify->atom != wmState_ && notify->atom != netWmState_) || checkPending_)
            return;
        // Once the events at hand are handled: a manager reports a new
        // window's states in a burst, and the window's first paint need not
        // wait for the server's answers.
        checkPending_ = true;
        QMetaObject::invokeMethod(this, &TaskbarGuard::check, Qt::QueuedConnection);
    }

private:
    void check()
    {
        checkPending_ = false;
        if (!form_->isVisible() || !form_->handle())
            return;
        xcb_connection_t *c = connection();
        const xcb_window_t window = idOf(form_);
        const xcb_get_property_cookie_t statesAsked = askAtomList(c, window, netWmState_);
        const xcb_get_property_cookie_t wmStateAsked = askWmState(c, window);
        const std::vector<xcb_atom_t> states = atomList(c, statesAsked);
        const WmState managed = wmState(c, wmStateAsked);
        if (std::find(states.begin(), states.end(), skipTaskbar_) == states.end() && managed != withdrawnState) {
            requestState(c, window, skipTaskbar_);
            xcb_flush(c);
        }
    }

    bool checkPending_ = false;
    QWindow *form_;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t netWmState_ = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar_ = XCB_ATOM_NONE;
};

// The owner of a form, named once the form is mapped.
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

namespace vcl::platform {

bool hasTaskbarWindow()
{
    // The offscreen desktop stands in for one with a task bar in the tests.
    return onX11() || QGuiApplication::platformName() == u"offscreen";
}

void prepareForm(QWindow *form, QWindow *owner, const Frame &frame)
{
    xcb_connection_t *c = connection();
    if (!c || !form)
        return;
    const xcb_window_t window = idOf(form);
    // The application window carries the entry; the forms belong to it, so
    // that switchers and stacking take the program as one.
    addState(c, window, "_NET_WM_STATE_SKIP_TASKBAR");
    setFrameHints(c, window, frame);
    xcb_flush(c);
    // Qt clears WM_TRANSIENT_FOR of a plain window as it maps it: the owner
    // is named once the window is mapped, and the window manager follows.
    // A manager with no task bar has no use for the owner, and may place an
    // owned window where it likes (weston's); the form keeps its place.
    if (owner && !form->property(ownedProperty).toBool() && hasTaskbar(c)) {
        form->setProperty(ownedProperty, true);
        new TaskbarGuard(form);
        QObject::connect(form, &QWindow::visibleChanged, form, [form, owner = QPointer<QWindow>(owner)](bool visible) {
            if (visible)
                QMetaObject::invokeMethod(
                    form, [form, owner] { nameOwner(form, owner); }, Qt::QueuedConnection);
        });
    }
}

void setFrame(QWindow *form, const Frame &frame)
{
    if (xcb_connection_t *c = connection(); c && form) {
        setFrameHints(c, idOf(form), frame);
        xcb_flush(c);
    }
}

bool prepareApplicationWindow(QWindow *window, std::function<void()> activated, std::function<void(bool)> minimized)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    new EntryRelay(window, std::move(activated), std::move(minimized));
    return true;
}

void showApplicationWindow(QWindow *window, bool visible)
{
    xcb_connection_t *c = connection();
    if (auto *relay = childOf<EntryRelay>(window); relay && c)
        relay->programShows(visible, window->windowStates() & Qt::WindowMinimized, xcb_no_operation(c).sequence);
    window->setVisible(visible);
    if (!visible || !c)
        return;
    // A form shown before the window named it as its owner while the window
    // manager did not know the window yet, and took no notice: named again,
    // now that it does (it takes the window on before it hears of this).
    for (QWindow *form : QGuiApplication::topLevelWindows()) {
        if (form != window && form->property(ownedProperty).toBool())
            nameOwner(form, window);
    }
}

void requestMinimized(QWindow *window, bool minimized)
{
    xcb_connection_t *c = connection();
    if (!c) {
        const Qt::WindowStates states = window->windowStates();
        window->setWindowStates(minimized ? states | Qt::WindowMinimized : states & ~Qt::WindowMinimized);
        return;
    }
    const xcb_window_t id = idOf(window);
    if (minimized) {
        askWindowManager(c, id, "WM_CHANGE_STATE", {iconicState});
    } else {
        // ICCCM: mapping an iconic window asks to show it again; a window
        // on screen is already mapped, and nothing happens.
        xcb_map_window(c, id);
    }
    xcb_flush(c);
}

bool minimizedByDesktop(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return window && (window->windowStates() & Qt::WindowMinimized);
    // As the window manager has set it by now: of several windows it
    // minimises at once, Qt may have passed on the report of one only.
    return wmState(c, idOf(window)) == iconicState;
}

// ICCCM's answer to WM_TAKE_FOCUS: the focus set with the offer's time.
// The X server ignores it where the focus moved after that time, and
// refuses it for a window that is no longer viewable: xfwm4 offers the
// focus to the application window before it iconifies the form the user
// was in, and an activation request then would have it restore that form.
bool passFocus(QWindow *window, QWindow *form)
{
    xcb_connection_t *c = connection();
    const EntryRelay *relay = childOf<EntryRelay>(window);
    if (!c || !relay || !form->handle()) {
        form->requestActivate();
        return true;
    }
    xcb_generic_error_t *error =
        xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, idOf(form), relay->offerTime()));
    const bool refused = error != nullptr;
    std::free(error);
    if (refused)
        return false;
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool taken = reply && reply->focus == idOf(form);
    std::free(reply);
    return taken;
}

QWindow *focusWindow()
{
    xcb_connection_t *c = connection();
    if (!c)
        return QGuiApplication::focusWindow();
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && idOf(window) == focus)
            return window;
    }
    return nullptr;
}

} // namespace vcl::platform
