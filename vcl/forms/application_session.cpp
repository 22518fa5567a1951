// The session's end: the session manager's question before a log-off or
// shut-down asks the close guard of every window; the end going ahead ends
// the run.
#include "application.h"
#include "forms.h"
#include "private/application_p.h"
#include <vcl/platform/windowsystem.h>

#include <QApplication>
#include <QSessionManager>

namespace {

// The desktop's question before the session ends asks the close guard.
class SessionWatch : public QObject
{
public:
    explicit SessionWatch(QApplication *app) : QObject(app)
    {
        connect(app, &QGuiApplication::commitDataRequest, this, [](QSessionManager &manager) {
            // A save while the session goes on (X11's checkpoint) ends
            // nothing: the close guard is not asked, and the save succeeds.
            // Asked first, while the question is the one in hand.
            if (!vcl::windowSystem().sessionEnding())
                return;
            // The session manager lets the program refuse only while it may
            // talk to the user; a forced end is not asked.
            if (!manager.allowsInteraction())
                return;
            const bool allowed = Application->queryEndSession();
            manager.release();
            if (!allowed)
                manager.cancel();
        });
    }
};

} // namespace

QObject *vcl::watchSessionEnd(QApplication *app)
{
    return new SessionWatch(app);
}

bool TApplication::queryEndSession()
{
    for (TForm *form : forms_) {
        if (!form->CloseQuery())
            return false;
    }
    return true;
}

void TApplication::endSession()
{
    Terminate();
}
