// X11 at start: the platform chosen, Qt's messages held back until it has
// reached the display; and the display's loss told in one line.
#include <vcl/platform/program.h>
#include <vcl/platform/windowsystem.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <unistd.h>
#include <utility>
#include <vector>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

QByteArray displayName()
{
    return qgetenv("DISPLAY");
}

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
            const QByteArray display = displayName();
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

// The display going away under the running program: Qt's connection (xcb)
// and Xlib's, which Qt opens on the same socket, each find the broken
// socket first at some time. Qt's connection writes its warning and exits
// through the static destructors; Xlib's, through the handler Qt installs,
// writes Qt's line and then libX11's own two. Whichever finds it, the user
// is told once, in the program's words, and the program ends with exit code
// 1 at once: nothing can reach the display any more.
class LostDisplay
{
public:
    static void watch()
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return;
        connection_ = x11->connection();
        previous_ = qInstallMessageHandler(&LostDisplay::handle);
        if (x11->display())
            XSetIOErrorHandler(&LostDisplay::xlibLost);
    }

private:
    // Qt reports the broken connection with a warning, and may warn of
    // requests that failed on it before: a warning while the connection is
    // broken is the display's loss.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && xcb_connection_has_error(connection_))
            lost();
        previous_(type, context, text);
    }

    // In place of Qt's Xlib handler, which warns and then leaves the end to
    // libX11's, which writes two lines more.
    static int xlibLost(Display *) { lost(); }

    [[noreturn]] static void lost()
    {
        // Both connections may find the loss at once, on different threads.
        static std::atomic_flag told;
        if (!told.test_and_set()) {
            std::fprintf(stderr, "%s: lost the connection to display \"%s\"\n", vcl::programNames().executable,
                         displayName().constData());
            std::_Exit(1);
        }
        for (;;)
            pause();
    }

    static inline xcb_connection_t *connection_ = nullptr;
    static inline QtMessageHandler previous_ = nullptr;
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
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        LostDisplay::watch();
}

} // namespace vcl
