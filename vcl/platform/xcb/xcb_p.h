#pragma once

// What the X11 files share: the connection Qt holds, the layer's filters of
// the X events, and what each room offers the others. The public face is
// X11WindowSystem, answered in xcb.cpp.

#include "atoms.h"
#include <vcl/platform/windowsystem.h>

#include <functional>
#include <optional>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <xcb/xcb.h>

class QWindow;

namespace vcl::xcb {

bool onX11();
// Qt's connection to the X server; null off X11.
xcb_connection_t *connection();
xcb_window_t idOf(QWindow *window);
// The window that holds the keyboard focus, as the X server says now.
xcb_window_t inputFocus(xcb_connection_t *connection);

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

// Hears the X events Qt receives, for as long as its owner lives.
class XcbEventFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit XcbEventFilter(QObject *owner) : QObject(owner) { qApp->installNativeEventFilter(this); }
    ~XcbEventFilter() override
    {
        // A filter the application owns goes after the application itself.
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) final
    {
        return type == "xcb_generic_event_t" && xcbEvent(static_cast<const xcb_generic_event_t *>(message));
    }

protected:
    // Qt handles the event as well, unless this returns true: the filter
    // has handled it in Qt's place.
    virtual bool xcbEvent(const xcb_generic_event_t *event) = 0;
};

// The frame (frame.cpp): the Motif hints of the form's frame as
// designed; where the form carries the program's entry, the manager's
// minimise is offered also where the frame has no minimise button.
void setFrameHints(xcb_connection_t *connection, xcb_window_t window, const Frame &frame, bool carriesEntry = false);
// The entry window's: no frame, and of the window manager's functions
// only what the program does with its entry (minimise, restore, close).
void setEntryHints(xcb_connection_t *connection, xcb_window_t window);

// The owner (owner.cpp). Whether the form is owned already.
bool owned(QWindow *form);
// The form names `owner` as its owner at its next map, with the map.
void own(QWindow *form, QWindow *owner);
// The owned forms on screen name `owner` again, now that the window manager
// knows it.
void nameOwnerAgain(QWindow *owner);

// The task bar (taskbar.cpp): the form stays off it while it is
// shown, also where the window manager lets go of its state late.
void guardTaskbar(QWindow *form);

// The entry (entry.cpp): the entry window's focus offers
// and states, relayed as the window manager's events arrive.
void relayEntry(QWindow *window, std::function<void()> activated, std::function<void(bool)> minimized);
// The program is about to show or withdraw the window.
void entryShows(QWindow *window, bool visible);
// The program asks the window manager to minimise the window; false where
// the window is no entry, and nothing was asked.
bool entryAsksMinimized(QWindow *window);
// The program asks the window manager to show the window again.
void entryAsksRestored(QWindow *window);
// The time of the window manager's latest offer of the focus to the window;
// none where its offers are not relayed.
std::optional<xcb_timestamp_t> focusOfferTime(QWindow *window);

} // namespace vcl::xcb
