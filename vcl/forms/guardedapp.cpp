/*
 * Passes events on to Qt, turning an exception thrown during delivery into a handled error and a
 * false result, and Quit into the session's end.
 */
#include "guardedapp.h"

#include "application.h"
#include <vcl/controls/dispatch.h>

bool vcl::GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        vcl::handleException();
        return false;
    }
}

bool vcl::GuardedApplication::event(QEvent *event)
{
    if (event->type() == QEvent::Quit) {
        Application->endSession();
        return true;
    }
    return QApplication::event(event);
}
