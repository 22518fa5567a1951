// X11 at start: the platform chosen, and Qt's messages held back until it
// has reached the display.
#include <vcl/platform/program.h>
#include <vcl/platform/windowsystem.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Qt's messages while it starts on X11, held back: where it cannot reach
// the display it aborts after a few lines of its own, and the user is told
// in one line instead. Qt's message handler is one for the process, and so
// is what it keeps.
class StartMessages
{
public:
    static void hold()
    {
        StartMessages &self = instance();
        self.previous_ = qInstallMessageHandler(&StartMessages::handle);
        self.holding_ = true;
    }

    // The handler before comes back with what was held; nothing where
    // nothing was held back.
    static void release()
    {
        StartMessages &self = instance();
        if (!std::exchange(self.holding_, false))
            return;
        qInstallMessageHandler(self.previous_);
        const std::lock_guard lock(self.mutex_);
        for (const Held &held : std::exchange(self.held_, {}))
            self.previous_(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()), held.text);
    }

private:
    struct Held
    {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static StartMessages &instance()
    {
        static StartMessages messages;
        return messages;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtFatalMsg) {
            StartMessages &self = instance();
            const std::lock_guard lock(self.mutex_);
            self.held_.push_back({type, context.category, text});
            return;
        }
        if (!reachDisplay()) {
            // What Qt wrote would only say it again, less plainly.
            const QByteArray display = qgetenv("DISPLAY");
            if (display.isEmpty())
                std::fprintf(stderr, "%s: cannot open a display: DISPLAY is not set\n", vcl::programNames().executable);
            else
                std::fprintf(stderr, "%s: cannot open display \"%s\"\n", vcl::programNames().executable,
                             display.constData());
        } else {
            release();
            instance().previous_(type, context, text);
        }
        std::_Exit(1);
    }

    static bool reachDisplay()
    {
        xcb_connection_t *probe = xcb_connect(nullptr, nullptr);
        const bool reached = !xcb_connection_has_error(probe);
        xcb_disconnect(probe);
        return reached;
    }

    QtMessageHandler previous_ = nullptr;
    bool holding_ = false;
    std::mutex mutex_;
    std::vector<Held> held_;
};

} // namespace

namespace vcl {

void prepareWindowSystem()
{
    // Where X11 is at hand (also XWayland in a Wayland session) the program
    // takes it, so that its windows keep their places and its one entry; a
    // platform the user chose wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return;
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if (qgetenv("QT_QPA_PLATFORM") == "xcb")
        StartMessages::hold();
}

void windowSystemStarted()
{
    StartMessages::release();
}

} // namespace vcl
