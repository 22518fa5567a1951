// A Wayland compositor's minimise, as far as a client can follow it.
//
// xdg-shell lets a client ask for a minimise but never tells it that its
// window is minimised or back (Qt reports the window unminimised the moment
// it asks). What the client does see is the keyboard focus: a compositor
// takes it from a window it minimises, and gives it to the window it
// restores from its dock or its switcher. Qt reports an activation only
// after a round trip of its own, so a report that reaches the program after
// its minimise may date from before the compositor took the window off the
// screen. The keyboard is therefore watched here on the wire, in order with
// a round trip that follows the minimise request.
#include "waylandwindowsystem.h"

#include <vcl/platform/private/windowsystems_p.h>

#include <QGuiApplication>
#include <QLibrary>
#include <QMetaObject>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <utility>
#include <wayland-client.h>

namespace {

// The compositor's client library, loaded once the program runs on Wayland,
// where Qt's own Wayland plugin has already loaded it: linked, it would be
// loaded and relocated at every start, on X11 too. Its few calls are made
// here as its header's inline wrappers make them.
struct ClientLibrary
{
    static const ClientLibrary *instance()
    {
        static const ClientLibrary library;
        return library.loaded() ? &library : nullptr;
    }

    ClientLibrary()
    {
        QLibrary library(QStringLiteral("wayland-client"), 0);
        resolve(library, "wl_proxy_marshal_flags", marshalFlags);
        resolve(library, "wl_proxy_add_listener", addListener);
        resolve(library, "wl_proxy_destroy", destroy);
        resolve(library, "wl_proxy_get_version", version);
        resolve(library, "wl_display_flush", flush);
        resolve(library, "wl_registry_interface", registry);
        resolve(library, "wl_callback_interface", callback);
        resolve(library, "wl_seat_interface", seat);
        resolve(library, "wl_keyboard_interface", keyboard);
    }

    bool loaded() const
    {
        return marshalFlags && addListener && destroy && version && flush && registry && callback && seat && keyboard;
    }

    template <class T> static void resolve(QLibrary &library, const char *symbol, T &to)
    {
        to = reinterpret_cast<T>(library.resolve(symbol));
    }

    template <class T> static wl_proxy *proxy(T *object) { return reinterpret_cast<wl_proxy *>(object); }

    template <class T, class Listener> void listen(T *object, const Listener &listener, void *data) const
    {
        addListener(proxy(object), reinterpret_cast<void (**)(void)>(const_cast<Listener *>(&listener)), data);
    }

    wl_registry *getRegistry(wl_display *display) const
    {
        return reinterpret_cast<wl_registry *>(
            marshalFlags(proxy(display), WL_DISPLAY_GET_REGISTRY, registry, version(proxy(display)), 0, nullptr));
    }

    wl_callback *sync(wl_display *display) const
    {
        return reinterpret_cast<wl_callback *>(
            marshalFlags(proxy(display), WL_DISPLAY_SYNC, callback, version(proxy(display)), 0, nullptr));
    }

    wl_seat *bindSeat(wl_registry *registry, uint32_t name, uint32_t seatVersion) const
    {
        return reinterpret_cast<wl_seat *>(marshalFlags(proxy(registry), WL_REGISTRY_BIND, seat, seatVersion, 0, name,
                                                        seat->name, seatVersion, nullptr));
    }

    wl_keyboard *getKeyboard(wl_seat *of) const
    {
        return reinterpret_cast<wl_keyboard *>(
            marshalFlags(proxy(of), WL_SEAT_GET_KEYBOARD, keyboard, version(proxy(of)), 0, nullptr));
    }

    wl_proxy *(*marshalFlags)(wl_proxy *, uint32_t, const wl_interface *, uint32_t, uint32_t, ...) = nullptr;
    int (*addListener)(wl_proxy *, void (**)(void), void *) = nullptr;
    void (*destroy)(wl_proxy *) = nullptr;
    uint32_t (*version)(wl_proxy *) = nullptr;
    int (*flush)(wl_display *) = nullptr;
    const wl_interface *registry = nullptr;
    const wl_interface *callback = nullptr;
    const wl_interface *seat = nullptr;
    const wl_interface *keyboard = nullptr;
};

// Qt 6.4 asks the compositor to activate a window again (xdg-activation)
// whenever it makes the window active, also on a keyboard the compositor gave
// before it handled the program's minimise: mutter then brings back the
// window the program has just asked it to minimise (a close that overtook
// the dock's restore). While the program awaits the compositor's restore,
// Qt does not hear of such an activation; the restore, once the compositor
// gives the keyboard after the minimise, is the watch's to tell.
class KeyboardWatch : public QWindowSystemEventHandler
{
    friend struct Listeners;

public:
    static KeyboardWatch *instance()
    {
        static KeyboardWatch *watch = create();
        return watch;
    }

    // The minimise of `window` has been asked for: `restored` runs on the
    // first keyboard focus the compositor gives the program after it has
    // handled that request and the program has been without the focus.
    void await(std::function<void()> restored);

    // Asked of the window itself, not of its widget: the widget keeps its
    // state, so Qt's instant report of "not minimised" changes nothing.
    void minimize(QWindow *window)
    {
        minimizing_ = true;
        window->setWindowStates(window->windowStates() | Qt::WindowMinimized);
        minimizing_ = false;
    }

    // The window that holds the keyboard as the compositor last said.
    QWindow *focusedWindow() const;

    // Whether the program itself is asking for a minimise.
    bool minimizing() const { return minimizing_; }

    void stop()
    {
        ++awaited_;
        phase_ = Phase::Idle;
        restored_ = nullptr;
    }

private:
    enum class Phase {
        Idle,
        // The compositor has not handled the minimise yet: focus changes
        // before it did are not the user's.
        Requested,
        // Handled, while a window of the program still held the focus (a
        // compositor may move the focus a little later).
        Handled,
        // Handled and the program without the focus: the next focus is the
        // user bringing it back.
        Away,
    };

    static KeyboardWatch *create()
    {
        if (QGuiApplication::platformName() != u"wayland")
            return nullptr;
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        auto *display =
            native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
        const ClientLibrary *wayland = ClientLibrary::instance();
        return display && wayland ? new KeyboardWatch(display, *wayland) : nullptr;
    }

    KeyboardWatch(wl_display *display, const ClientLibrary &wayland);

    static bool isShownSurface(wl_surface *surface)
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && native->nativeResourceForWindow("surface", window) == surface)
                return true;
        }
        return false;
    }

    void focused(wl_surface *surface)
    {
        focus_ = surface;
        if (phase_ == Phase::Away && surface) {
            phase_ = Phase::Idle;
            // Out of the compositor's event dispatch: bringing windows back
            // creates surfaces. A minimise asked meanwhile (a close the
            // program handles first) overtakes this restore.
            QMetaObject::invokeMethod(
                qApp,
                [this, awaited = awaited_, restored = std::exchange(restored_, nullptr)] {
                    if (awaited == awaited_)
                        restored();
                },
                Qt::QueuedConnection);
        }
    }

    void unfocused()
    {
        focus_ = nullptr;
        if (phase_ == Phase::Handled)
            phase_ = Phase::Away;
    }

    void handled()
    {
        wayland_.destroy(ClientLibrary::proxy(sync_));
        sync_ = nullptr;
        // The program hid its other windows along with the minimise.
        if (focus_ && !isShownSurface(focus_))
            focus_ = nullptr;
        if (phase_ == Phase::Requested)
            phase_ = focus_ ? Phase::Handled : Phase::Away;
    }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::ActivatedWindow && phase_ != Phase::Idle &&
            static_cast<QWindowSystemInterfacePrivate::ActivatedWindowEvent *>(event)->activated)
            return true;
        return QWindowSystemEventHandler::sendEvent(event);
    }

    void seatCapabilities(uint32_t capabilities);
    void seatAnnounced(wl_registry *registry, uint32_t name, uint32_t version);

    const ClientLibrary &wayland_;
    wl_display *display_;
    wl_registry *registry_ = nullptr;
    wl_seat *seat_ = nullptr;
    wl_keyboard *keyboard_ = nullptr;
    wl_callback *sync_ = nullptr;
    wl_surface *focus_ = nullptr;
    Phase phase_ = Phase::Idle;
    bool minimizing_ = false;
    // How many minimises were awaited so far.
    unsigned awaited_ = 0;
    std::function<void()> restored_;
};

KeyboardWatch *self(void *data)
{
    return static_cast<KeyboardWatch *>(data);
}

struct Listeners
{
    static constexpr wl_registry_listener registry = {
        [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
            if (std::strcmp(interface, self(data)->wayland_.seat->name) == 0)
                self(data)->seatAnnounced(registry, name, version);
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    static constexpr wl_seat_listener seat = {
        [](void *data, wl_seat *, uint32_t capabilities) { self(data)->seatCapabilities(capabilities); },
        [](void *, wl_seat *, const char *) {},
    };
    static constexpr wl_keyboard_listener keyboard = {
        [](void *, wl_keyboard *, uint32_t, int32_t fd, uint32_t) { close(fd); },
        [](void *data, wl_keyboard *, uint32_t, wl_surface *surface, wl_array *) { self(data)->focused(surface); },
        [](void *data, wl_keyboard *, uint32_t, wl_surface *) { self(data)->unfocused(); },
        [](void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t) {},
        [](void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
        [](void *, wl_keyboard *, int32_t, int32_t) {},
    };
    static constexpr wl_callback_listener sync = {
        [](void *data, wl_callback *, uint32_t) { self(data)->handled(); },
    };
};

KeyboardWatch::KeyboardWatch(wl_display *display, const ClientLibrary &wayland) : wayland_(wayland), display_(display)
{
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    registry_ = wayland_.getRegistry(display_);
    wayland_.listen(registry_, Listeners::registry, this);
    wayland_.flush(display_);
}

void KeyboardWatch::await(std::function<void()> restored)
{
    ++awaited_;
    restored_ = std::move(restored);
    phase_ = Phase::Requested;
    if (sync_)
        wayland_.destroy(ClientLibrary::proxy(sync_));
    sync_ = wayland_.sync(display_);
    wayland_.listen(sync_, Listeners::sync, this);
    wayland_.flush(display_);
}

QWindow *KeyboardWatch::focusedWindow() const
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (focus_ && window->isVisible() && native->nativeResourceForWindow("surface", window) == focus_)
            return window;
    }
    return nullptr;
}

void KeyboardWatch::seatAnnounced(wl_registry *registry, uint32_t name, uint32_t version)
{
    if (seat_)
        return;
    seat_ = wayland_.bindSeat(registry, name, std::min(version, 5u));
    wayland_.listen(seat_, Listeners::seat, this);
}

void KeyboardWatch::seatCapabilities(uint32_t capabilities)
{
    const bool has = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (has && !keyboard_) {
        keyboard_ = wayland_.getKeyboard(seat_);
        wayland_.listen(keyboard_, Listeners::keyboard, this);
    } else if (!has && keyboard_) {
        wayland_.destroy(ClientLibrary::proxy(keyboard_));
        keyboard_ = nullptr;
        unfocused();
    }
}

} // namespace

namespace vcl {

std::unique_ptr<WindowSystem> makeWaylandWindowSystem()
{
    return QGuiApplication::platformName() == u"wayland" ? std::make_unique<WaylandWindowSystem>() : nullptr;
}

void WaylandWindowSystem::watchRestores()
{
    KeyboardWatch::instance();
}

bool WaylandWindowSystem::minimizeUntilRestored(QWindow *window, std::function<void()> restored)
{
    KeyboardWatch *watch = KeyboardWatch::instance();
    if (!watch)
        return false;
    watch->minimize(window);
    watch->await(std::move(restored));
    return true;
}

bool WaylandWindowSystem::awaitsRestores() const
{
    return KeyboardWatch::instance();
}

// The compositor's word on the keyboard, ahead of Qt's activations.
QWindow *WaylandWindowSystem::focusWindow() const
{
    KeyboardWatch *watch = KeyboardWatch::instance();
    return watch ? watch->focusedWindow() : QtWindowSystem::focusWindow();
}

void WaylandWindowSystem::stopAwaitingRestore()
{
    if (KeyboardWatch *watch = KeyboardWatch::instance())
        watch->stop();
}

void WaylandWindowSystem::watchFrameMinimize(QWindow *window, std::function<void()> minimized)
{
    if (!KeyboardWatch::instance() || window->property("vclFrameWatched").toBool())
        return;
    window->setProperty("vclFrameWatched", true);
    // Qt's title bar asks its window for the minimise: the only report of it.
    QObject::connect(window, &QWindow::windowStateChanged, window,
                     [minimized = std::move(minimized)](Qt::WindowState state) {
                         if (state == Qt::WindowMinimized && !KeyboardWatch::instance()->minimizing())
                             minimized();
                     });
}

// sway has no minimise: it ignores set_minimized. sway 1.8 and later say so
// in the toplevel's wm_capabilities, which Qt does not read; every sway says
// it is the compositor in SWAYSOCK, the address of its command socket that
// it hands its clients.
bool WaylandWindowSystem::canMinimize() const
{
    return !KeyboardWatch::instance() || !qEnvironmentVariableIsSet("SWAYSOCK");
}

bool WaylandWindowSystem::drawsOwnFrame(const QWindow *window) const
{
    // A frame the compositor draws takes no room from the window's surface.
    return KeyboardWatch::instance() && !window->frameMargins().isNull();
}

} // namespace vcl
