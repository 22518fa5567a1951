#include "entrywindow.h"

#include <vcl/platform/windowsystem.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSurfaceFormat>
#include <utility>

namespace vcl {

EntryWindow::EntryWindow(std::function<void()> activated, std::function<void(bool)> minimized,
                         std::function<void()> closed)
    : activated_(std::move(activated)), minimized_(std::move(minimized)), closed_(std::move(closed))
{
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 2, 2);
    setGeometry(QRect(screen.center(), QSize(1, 1)));
    // A desktop with no minimise tiles its windows (i3) and floats one of a
    // fixed size rather than giving it a tile, at 75 x 50 at least. Elsewhere
    // the size stays free: KWin under XWayland scales a window to its screen.
    if (!windowSystem().canMinimize()) {
        setMinimumSize(QSize(1, 1));
        setMaximumSize(QSize(1, 1));
    }
    // A shape outside the window at any size: none of it shows, no click
    // lands on it.
    setMask(QRegion(-1, -1, 1, 1));
    // Nothing of it to show where a switcher draws windows small either: a
    // transparent window gives the switcher no picture, and it shows the
    // program's icon and name.
    QSurfaceFormat format = this->format();
    format.setAlphaBufferSize(8);
    setFormat(format);
    platformReportsState_ = windowSystem().prepareEntryWindow(this, activated_, minimized_);
    create();
}

bool EntryWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        event->ignore();
        closed_();
        return true;
    case QEvent::FocusIn:
        activated_();
        break;
    case QEvent::WindowStateChange:
        // What the desktop did to the entry is the program's state.
        if (!platformReportsState_)
            minimized_(windowStates() & Qt::WindowMinimized);
        break;
    default:
        break;
    }
    return QWindow::event(event);
}

} // namespace vcl
