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

// A span of the program's requests, told apart from the events the server
// made before it, within it or after it by the events' numbers: each event
// carries the number of the last request the server had done. Those are the
// low 16 bits of a count that wraps round, so a span is forgotten once an
// event is past it.
class RequestSpan
{
public:
    enum Place { Outside, Before, Within };

    // From the requests that follow the one numbered `from`, open-ended.
    void begin(uint16_t from)
    {
        from_ = from;
        held_ = open_ = true;
    }
    // Up to the one numbered `until`.
    void end(uint16_t until)
    {
        until_ = until;
        open_ = false;
    }
    void forget() { held_ = open_ = false; }
    bool isOpen() const { return held_ && open_; }

    Place placeOf(uint16_t sequence)
    {
        if (!held_)
            return Outside;
        if (precedes(sequence, from_))
            return Before;
        if (open_ || precedes(sequence, until_))
            return Within;
        forget(); // past the span: the numbers may wrap round from here
        return Outside;
    }

private:
    static bool precedes(uint16_t sequence, uint16_t mark) { return int16_t(sequence - mark) < 0; }

    uint16_t from_ = 0;
    uint16_t until_ = 0;
    bool held_ = false;
    bool open_ = false;
};

// What the window manager does to the application window, in its own terms.
// The window takes no input focus (its WM_HINTS say so, from
// Qt::WindowDoesNotAcceptFocus); the window manager offers it the focus with
// WM_TAKE_FOCUS instead, which it passes on. Its state is reported as the
// window manager's events arrive, each read against what the server holds
// now: Qt reads WM_STATE as it handles a change and compares it with what it
// read last, and so misses an iconify and a restore that come together.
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
        roundTrip_ = atom(c, Atom::ManagerRoundTrip);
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
        said_ = Said::Nothing;
        if (visible) {
            showMinimized_ = minimized;
            setInitialState(connection(), window_, minimized ? iconicState : normalState);
        }
        if (!visible && !withdrawn_.isOpen())
            withdrawn_.begin(uint16_t(sequence));
        else if (visible && withdrawn_.isOpen())
            withdrawn_.end(uint16_t(sequence));
    }

    // The program asks for a minimise between two round trips through the
    // manager (conversions of its selection, ICCCM). The manager handles its
    // events in order: its first answer comes once it has handled all the
    // program did before the request (the forms' withdraw, and the focus it
    // passed on from them), its second once it has handled the request.
    // What it does in between is its minimise: KWin iconifies the window
    // there; mutter shows the iconify only as it next lays out the screen,
    // and a restore in the same turn as the minimise offers the window the
    // focus there.
    void programAsksMinimized()
    {
        xcb_connection_t *c = connection();
        askRoundTrip();
        asked_.begin(xcb_no_operation(c).sequence);
        askWindowManager(c, window_, Atom::WmChangeState, {iconicState});
        askRoundTrip();
        answer_ = Answer::Before;
    }

    // The program asks for the window back: the manager's answer to an
    // earlier minimise says nothing of it any more.
    void programAsksRestored()
    {
        asked_.forget();
        answer_ = Answer::None;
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
                // A manager offers the focus to a window it shows: where it
                // restored the window without a word of its state, this is
                // the first the program hears of the restore.
                restoredIfShown(event->sequence);
                offeredWhileIconic_ = iconic(said_);
                offeredInMinimise_ = offeredInMinimise_ || answer_ == Answer::After;
                QMetaObject::invokeMethod(this, activated_, Qt::QueuedConnection);
            } else if (client->data.data32[0] == deleteWindow_) {
                // A close of the window the manager has offered the focus
                // since it minimised it: the close of a restored program,
                // which the manager is still to show (mutter's dock restores
                // and its window list closes the window in one turn).
                if (iconic(said_) && std::exchange(offeredWhileIconic_, false)) {
                    qCDebug(lcDesktop) << "a close of the entry the manager restored";
                    report(Said::Normal, event->sequence);
                }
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
            if (withdrawn_.placeOf(event->sequence) != RequestSpan::Within)
                report(Said::Iconic, event->sequence);
            break;
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window != window_)
                break;
            unmapped_ = false;
            qCDebug(lcDesktop) << "the entry is mapped";
            // A map the server made before the program's withdraw belongs to
            // the show the withdraw ended, also when it is heard after the
            // next show.
            if (withdrawn_.placeOf(event->sequence) == RequestSpan::Before)
                break;
            if (mapOfShow(event->sequence))
                break;
            // The map of the program's own show may be handled after the
            // program has asked for a minimise: a map the server made before
            // that request is no restore.
            if (asked_.placeOf(event->sequence) == RequestSpan::Before)
                break;
            report(Said::Normal, event->sequence);
            break;
        case XCB_PROPERTY_NOTIFY: {
            // mutter keeps a minimised window mapped, as a compositing
            // manager does, and says so in WM_STATE and _NET_WM_STATE alone;
            // each is read at once, in the order of its events. The value
            // read is the one the server holds now, which may be the
            // manager's next change already: an iconify and a restore that
            // come together both read Normal.
            const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (property->window != window_ || property->state != XCB_PROPERTY_NEW_VALUE)
                break;
            if (property->atom == wmState_) {
                const WmState state = wmState(connection(), window_);
                qCDebug(lcDesktop) << "the entry's WM_STATE reads" << state;
                if (state == iconicState)
                    report(Said::Iconic, event->sequence);
                else
                    restoredIfShown(event->sequence);
            } else if (property->atom == netWmState_) {
                dropManagersStates();
                restoredIfShown(event->sequence);
            }
            break;
        }
        case XCB_SELECTION_NOTIFY: {
            const auto *answer = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
            if (answer->requestor != window_ || answer->target != atom(connection(), Atom::Timestamp))
                break;
            managerAnswered(answer->property == roundTrip_, event->sequence);
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    // What the manager last said of the window since the program showed it.
    enum class Said {
        // Nothing yet: it has not taken the window on.
        Nothing,
        Normal,
        // Iconic, in WM_STATE or by an unmap.
        Iconic,
        // Mapped and Normal, hidden in _NET_WM_STATE alone: mutter under
        // XWayland takes a window shown minimised on so.
        Hidden,
        // It has handled the program's minimise request (the round trip
        // after it came back) and shows nothing of the minimise yet:
        // mutter changes a window's properties only as it next lays out what
        // it shows, and a restore that comes before that leaves them as they
        // were; its offer of the focus tells of it.
        Taken,
    };

    static bool iconic(Said said) { return said == Said::Iconic || said == Said::Hidden || said == Said::Taken; }

    void askRoundTrip()
    {
        xcb_connection_t *c = connection();
        ++roundTripsOwed_;
        xcb_convert_selection(c, window_, atom(c, Atom::WmS0), atom(c, Atom::Timestamp), roundTrip_, XCB_CURRENT_TIME);
    }

    // The manager's answer to a round trip; those around the latest minimise
    // request are the last two owed.
    void managerAnswered(bool answered, uint16_t sequence)
    {
        xcb_delete_property(connection(), window_, roundTrip_);
        if (roundTripsOwed_ > 0)
            --roundTripsOwed_;
        if (answer_ == Answer::None || roundTripsOwed_ > 1)
            return;
        if (!answered) {
            answer_ = Answer::None;
            return;
        }
        if (answer_ == Answer::Before) {
            answer_ = Answer::After;
            offeredInMinimise_ = false;
            return;
        }
        answer_ = Answer::None;
        if (said_ != Said::Normal)
            return;
        qCDebug(lcDesktop) << "the manager has handled the minimise request";
        if (std::exchange(offeredInMinimise_, false) && shownNow()) {
            qCDebug(lcDesktop) << "the manager restored the entry as it minimised it";
            report(Said::Normal, sequence);
        } else {
            said_ = Said::Taken;
        }
    }

    // Where the manager holds the window minimised by its last word and the
    // server shows it Normal now, mapped and not hidden, the manager
    // restored it, whatever order its map, WM_STATE and _NET_WM_STATE come
    // in. Where it told nothing of the minimise yet (Taken), its next word
    // (its offer of the focus, the states it writes as it lays the window
    // out again) says so: an iconify and a restore that come before mutter
    // next lays out the screen leave both states as they were.
    void restoredIfShown(uint16_t sequence)
    {
        if (!iconic(said_) || !shownNow())
            return;
        qCDebug(lcDesktop) << "the entry is shown again";
        report(Said::Normal, sequence);
    }

    // Mapped by the events heard so far, Normal and not hidden as the server
    // holds them now. The map is taken in the order of the events: an unmap
    // heard and the restore's map still on its way, the Normal read is the
    // restore's, and the events before that map (a close the manager sent
    // first) come first.
    bool shownNow() const { return !unmapped_ && wmState(connection(), window_) == normalState && !hidden(); }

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
        if (said_ != Said::Nothing)
            return false;
        said_ = Said::Normal;
        xcb_connection_t *c = connection();
        if (showMinimized_ && wmState(c, window_) != iconicState && hidden()) {
            qCDebug(lcDesktop) << "the entry is taken on hidden";
            report(Said::Hidden, sequence);
            return true;
        }
        if (showMinimized_ || asked_.placeOf(sequence) != RequestSpan::Within)
            return false;
        qCDebug(lcDesktop) << "the manager's map of the program's show: the minimise asked again";
        programAsksMinimized();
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
    // then draws the program as asking for the user from the start. A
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
    // with an event past its start.
    void report(Said said, uint16_t sequence)
    {
        said_ = said;
        offeredWhileIconic_ = false;
        const bool minimized = iconic(said);
        if (asked_.placeOf(sequence) != RequestSpan::Before)
            asked_.forget(); // the numbers may wrap round from here
        if (!minimized)
            answer_ = Answer::None;
        if (hasSwitcherState()) {
            xcb_connection_t *c = connection();
            requestState(c, window_, {Atom::KdeNetWmStateSkipSwitcher}, !minimized);
            xcb_flush(c);
        }
        minimized_(minimized);
    }

    xcb_timestamp_t offerTime_ = XCB_CURRENT_TIME;
    QWindow *entry_;
    // Where the program put the window, of no size.
    const QRect place_;
    xcb_window_t window_;
    Said said_ = Said::Nothing;
    // The latest of the window's map and unmap heard was an unmap.
    bool unmapped_ = false;
    // The manager offered the focus since its last word, which was iconic.
    bool offeredWhileIconic_ = false;
    // How the program last showed the window.
    bool showMinimized_ = false;
    // From the program's withdraw of the window to its next show.
    RequestSpan withdrawn_;
    // From the program's minimise request to the manager's word on it.
    RequestSpan asked_;
    // Which of the manager's answers around the latest minimise request is
    // still to come: the one before it, the one after it, or neither.
    enum class Answer { None, Before, After };
    Answer answer_ = Answer::None;
    int roundTripsOwed_ = 0;
    // The manager offered the focus between its two answers.
    bool offeredInMinimise_ = false;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t takeFocus_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t netWmState_ = XCB_ATOM_NONE;
    xcb_atom_t roundTrip_ = XCB_ATOM_NONE;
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

bool entryAsksMinimized(QWindow *window)
{
    auto *relay = childOf<EntryRelay>(window);
    if (relay)
        relay->programAsksMinimized();
    return relay;
}

void entryAsksRestored(QWindow *window)
{
    if (auto *relay = childOf<EntryRelay>(window))
        relay->programAsksRestored();
}

std::optional<xcb_timestamp_t> focusOfferTime(QWindow *window)
{
    if (const auto *relay = childOf<EntryRelay>(window))
        return relay->offerTime();
    return std::nullopt;
}

} // namespace vcl::xcb
