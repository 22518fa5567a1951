// X11: what the window manager does to the application window, which carries
// the program's entry, relayed as its events arrive.
#include "xcb_p.h"
#include <vcl/platform/trace.h>

#include <algorithm>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QRect>
#include <QWindow>
#include <utility>

namespace vcl::xcb {

namespace {

// What the window manager does to the application window, in its own terms.
// The window takes no input focus (its WM_HINTS say so, from
// Qt::WindowDoesNotAcceptFocus); the window manager offers it the focus with
// WM_TAKE_FOCUS instead, which it passes on. Its state is reported as the
// window manager's events arrive: Qt reads WM_STATE as it handles a change
// and compares it with what it read last, and so misses an iconify and a
// restore that come together.
//
// KWin's window switcher has a state of its own for windows it leaves out:
// there the window is left out while the program is on screen, since the
// forms are in the switcher, and picking the window that shows nothing
// would only dim the screen around it. Minimised, the program is this
// window alone, and it is in the switcher again.
class EntryRelay : public XcbEventFilter
{
public:
    EntryRelay(QWindow *window, std::function<void()> activated, std::function<void(bool)> minimized)
        : XcbEventFilter(window), entry_(window), place_(window->geometry()), window_(idOf(window)),
          activated_(std::move(activated)), minimized_(std::move(minimized))
    {
        xcb_connection_t *c = connection();
        protocols_ = atom(c, Atom::WmProtocols);
        takeFocus_ = atom(c, Atom::WmTakeFocus);
        deleteWindow_ = atom(c, Atom::WmDeleteWindow);
        wmState_ = atom(c, Atom::WmState);
        netWmState_ = atom(c, Atom::NetWmState);
    }

    // The time of the desktop's latest offer of the focus.
    xcb_timestamp_t offerTime() const { return offerTime_; }

    // The program shows or withdraws the window, minimised or not, with the
    // requests that follow the one numbered `sequence`.
    void programShows(bool visible, bool minimized, unsigned sequence)
    {
        // KWin drops the states of a withdrawn window, as EWMH asks.
        if (visible && !minimized && hasSwitcherState())
            addState(connection(), window_, Atom::KdeNetWmStateSkipSwitcher);
        if (visible) {
            shown_ = minimized ? Shown::Minimized : Shown::Normal;
            setInitialState(connection(), window_, minimized ? iconicState : normalState);
        } else {
            hiddenOnly_ = false;
        }
        if (!visible && !withdrawn_) {
            withdrawnFrom_ = uint16_t(sequence);
            withdrawn_ = true;
            span_ = true;
        } else if (visible && withdrawn_) {
            withdrawnUntil_ = uint16_t(sequence);
            withdrawn_ = false;
        }
    }

    // The program asks for a minimise with the requests that follow the one
    // numbered `sequence`.
    void programAsksMinimized(unsigned sequence)
    {
        askedFrom_ = uint16_t(sequence);
        asked_ = true;
    }

protected:
    bool xcbEvent(const xcb_generic_event_t *event) override
    {
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (client->window != window_ || client->type != protocols_ || client->format != 32)
                break;
            if (client->data.data32[0] == takeFocus_) {
                // After Qt has read the event's time, which the activation uses.
                offerTime_ = client->data.data32[1];
                QMetaObject::invokeMethod(this, activated_, Qt::QueuedConnection);
            } else if (client->data.data32[0] == deleteWindow_) {
                QCloseEvent close;
                QCoreApplication::sendEvent(entry_, &close);
                return true;
            }
            break;
        }
        // A window manager iconifies a window by unmapping it and restores
        // it by mapping it again; the events come one by one, in order.
        // Unmapped by the program itself, the window is no longer shown.
        case XCB_UNMAP_NOTIFY:
            if (reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window != window_)
                break;
            unmapped_ = true;
            qCDebug(lcDesktop) << "the entry is unmapped";
            if (!withdrawnByProgram(event->sequence))
                report(true, event->sequence);
            break;
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window != window_)
                break;
            unmapped_ = false;
            qCDebug(lcDesktop) << "the entry is mapped";
            if (mappedBeforeWithdrawn(event->sequence))
                break;
            if (mapOfShow(event->sequence))
                break;
            // The map of the program's own show may be handled after the
            // program has asked for a minimise: a map the server made before
            // that request is no restore.
            if (!mappedBeforeAsked(event->sequence))
                report(false, event->sequence);
            break;
        case XCB_PROPERTY_NOTIFY: {
            // mutter keeps a minimised window mapped, as a compositing
            // manager does, and says so in WM_STATE alone, read at once, in
            // the order of its events. A Normal read only answers an Iconic
            // one: WM_STATE is written again unchanged, also while the
            // program's own minimise is on its way. Nor does one answer while
            // the window is unmapped: the value is the one at the time it is
            // read, so the Normal of a restore may be read for an earlier
            // event, and the restore's map, still to be handled, tells it in
            // its turn.
            const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (property->window != window_ || property->state != XCB_PROPERTY_NEW_VALUE)
                break;
            if (property->atom == wmState_) {
                const WmState state = wmState(connection(), window_);
                qCDebug(lcDesktop) << "the entry's WM_STATE reads" << state;
                if (state == iconicState) {
                    hiddenOnly_ = false;
                    shown_ = Shown::TakenOn; // a map from here on is a restore
                }
                if (state == iconicState || (state == normalState && iconic_ && !unmapped_))
                    report(state == iconicState, event->sequence);
            } else if (property->atom == netWmState_) {
                dropManagersStates();
                if (hiddenOnly_ && !hidden()) {
                    qCDebug(lcDesktop) << "the entry is no longer hidden";
                    report(false, event->sequence);
                }
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // Request numbers are the low 16 bits of a count that wraps round.
    static bool precedes(uint16_t sequence, uint16_t mark) { return int16_t(sequence - mark) < 0; }

    // An unmap the server made between the program's withdraw and its next
    // show is the withdraw's own, also when it arrives after that show: the
    // event's number is that of the last request the server had done.
    bool withdrawnByProgram(uint16_t sequence)
    {
        if (!span_)
            return false;
        if (precedes(sequence, withdrawnFrom_))
            return false;
        if (withdrawn_ || precedes(sequence, withdrawnUntil_))
            return true;
        span_ = false; // past the show: the numbers may wrap round from here
        return false;
    }

    // A map the server made before the program's withdraw belongs to the
    // show the withdraw ended, also when it is heard after the next show.
    bool mappedBeforeWithdrawn(uint16_t sequence) const { return span_ && precedes(sequence, withdrawnFrom_); }

    bool mappedBeforeAsked(uint16_t sequence)
    {
        if (!asked_)
            return false;
        if (precedes(sequence, askedFrom_))
            return true;
        asked_ = false; // past the request: the numbers may wrap round from here
        return false;
    }

    // The manager's first map after the program's show may be its taking the
    // window on, no restore:
    // - mutter under XWayland takes a window shown minimised on as
    //   minimised, maps it, and says so in _NET_WM_STATE alone: WM_STATE
    //   stays Normal through the minimise and the restore that follows;
    // - the program asked for a minimise before the manager mapped its
    //   show, and a manager that did not manage the window yet may have
    //   dropped the request (mutter under XWayland): it is asked again. One
    //   that did iconify the window takes the second request for no change.
    bool mapOfShow(uint16_t sequence)
    {
        const Shown shown = std::exchange(shown_, Shown::TakenOn);
        xcb_connection_t *c = connection();
        if (shown == Shown::Minimized && wmState(c, window_) != iconicState && hidden()) {
            qCDebug(lcDesktop) << "the entry is taken on hidden";
            hiddenOnly_ = true;
            report(true, sequence);
            return true;
        }
        if (shown != Shown::Normal || !asked_ || precedes(sequence, askedFrom_))
            return false;
        qCDebug(lcDesktop) << "the manager's map of the program's show: the minimise asked again";
        askWindowManager(c, window_, Atom::WmChangeState, {iconicState});
        programAsksMinimized(xcb_no_operation(c).sequence);
        xcb_flush(c);
        return true;
    }

    // Where the manager has a switcher state (KWin); asked each time, since
    // the user may start another manager in its place.
    static bool hasSwitcherState() { return managerSupports(connection(), Atom::KdeNetWmStateSkipSwitcher); }

    // The window carries no state the program does not ask of it, and it
    // asks none of these. KWin marks a window that it does not activate at
    // its map as demanding attention, and the window is mapped with a user
    // time of 0 so as not to take the activation from the form; the task bar
    // then drew the program as asking for the user from the start. A
    // manager's menu may maximise it or make it full screen, which gives a
    // window that shows nothing the work area; openbox leaves it that large
    // when the full screen ends, and the window asks for its place again.
    void dropManagersStates()
    {
        xcb_connection_t *c = connection();
        const std::vector<xcb_atom_t> states = atomList(c, window_, Atom::NetWmState);
        const auto holds = [&](Atom state) {
            return std::find(states.begin(), states.end(), atom(c, state)) != states.end();
        };
        if (holds(Atom::NetWmStateDemandsAttention)) {
            qCDebug(lcDesktop) << "the entry's attention state is asked away";
            requestState(c, window_, {Atom::NetWmStateDemandsAttention}, false);
        }
        bool resized = false;
        if (holds(Atom::NetWmStateFullscreen)) {
            qCDebug(lcDesktop) << "the entry's full screen is asked away";
            requestState(c, window_, {Atom::NetWmStateFullscreen}, false);
            resized = true;
        }
        if (holds(Atom::NetWmStateMaximizedVert) || holds(Atom::NetWmStateMaximizedHorz)) {
            qCDebug(lcDesktop) << "the entry's maximise is asked away";
            requestState(c, window_, {Atom::NetWmStateMaximizedVert, Atom::NetWmStateMaximizedHorz}, false);
            resized = true;
        }
        if (resized)
            askPlace();
        xcb_flush(c);
    }

    // Asked of the server, not through Qt: Qt asks for no geometry that it
    // believes the window has, and the manager reports the new state before
    // the size that goes with it, so the window may be full screen while Qt
    // still holds it of no size.
    void askPlace()
    {
        const qreal ratio = entry_->devicePixelRatio();
        const uint32_t place[] = {uint32_t(qRound(place_.x() * ratio)), uint32_t(qRound(place_.y() * ratio)),
                                  uint32_t(qRound(place_.width() * ratio)), uint32_t(qRound(place_.height() * ratio))};
        xcb_configure_window(
            connection(), window_,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, place);
    }

    bool hidden() const
    {
        xcb_connection_t *c = connection();
        const std::vector<xcb_atom_t> states = atomList(c, window_, Atom::NetWmState);
        return std::find(states.begin(), states.end(), atom(c, Atom::NetWmStateHidden)) != states.end();
    }

    // The manager's word, heard in an event numbered `sequence`. WM_STATE is
    // read as the event is handled, so an Iconic read may answer an event
    // older than the program's minimise request, with the map of the
    // program's show still to be heard: the span of the request ends only
    // with an event past it.
    void report(bool iconic, uint16_t sequence)
    {
        iconic_ = iconic;
        hiddenOnly_ = hiddenOnly_ && iconic;
        if (!precedes(sequence, askedFrom_))
            asked_ = false; // the numbers may wrap round from here
        if (hasSwitcherState()) {
            xcb_connection_t *c = connection();
            requestState(c, window_, {Atom::KdeNetWmStateSkipSwitcher}, !iconic);
            xcb_flush(c);
        }
        minimized_(iconic);
    }

    xcb_timestamp_t offerTime_ = XCB_CURRENT_TIME;
    QWindow *entry_;
    // Where the program put the window, of no size.
    const QRect place_;
    bool iconic_ = false;
    bool unmapped_ = false;
    // How the program last showed the window, until the manager has taken
    // it on (mapped it, or said it is Iconic).
    enum class Shown { TakenOn, Normal, Minimized };
    Shown shown_ = Shown::TakenOn;
    bool asked_ = false;
    uint16_t askedFrom_ = 0;
    bool span_ = false;
    bool withdrawn_ = false;
    uint16_t withdrawnFrom_ = 0;
    uint16_t withdrawnUntil_ = 0;
    xcb_window_t window_;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t takeFocus_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t netWmState_ = XCB_ATOM_NONE;
    // Whether the manager holds the window minimised and says so in
    // _NET_WM_STATE alone.
    bool hiddenOnly_ = false;
    std::function<void()> activated_;
    std::function<void(bool)> minimized_;
};

} // namespace

void relayEntry(QWindow *window, std::function<void()> activated, std::function<void(bool)> minimized)
{
    new EntryRelay(window, std::move(activated), std::move(minimized)); // owned by the window
}

void entryShows(QWindow *window, bool visible)
{
    if (auto *relay = childOf<EntryRelay>(window))
        relay->programShows(visible, window->windowStates() & Qt::WindowMinimized,
                            xcb_no_operation(connection()).sequence);
}

void entryAsksMinimized(QWindow *window)
{
    if (auto *relay = childOf<EntryRelay>(window))
        relay->programAsksMinimized(xcb_no_operation(connection()).sequence);
}

std::optional<xcb_timestamp_t> focusOfferTime(QWindow *window)
{
    if (const auto *relay = childOf<EntryRelay>(window))
        return relay->offerTime();
    return std::nullopt;
}

} // namespace vcl::xcb
