// Watches a program's window from outside, as the desktop sees it.
//
//   kvirdla_probe launch PROGRAM [ARG...]
//       Starts PROGRAM and waits for its first top-level window of at least
//       100 x 100 pixels to be viewable and then painted. Prints "<ms to
//       mapped> <ms to painted> <pid> <window>" and leaves it running.
//   kvirdla_probe count WINDOW SECONDS [COMMAND [ARG...]]
//       Counts the repaints of WINDOW that reach the screen (one XDamage
//       report per burst of drawing) while COMMAND runs, if one is given,
//       and for SECONDS after it. Prints the count.
#include <X11/extensions/Xdamage.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int damageEventBase = 0;

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0; // windows come and go while we look at them
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t spawn(char **argv, bool quiet)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

// Waits for the next X event or for `ms` milliseconds.
void waitForEvents(Display *dpy, int ms)
{
    if (XPending(dpy))
        return;
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    poll(&fd, 1, ms);
}

long windowPid(Display *dpy, Window w, Atom netWmPid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

// A shown window of some size: the program's own windows of a pixel or two
// (the one that carries its task-bar entry) are not the one measured.
bool shownWindow(Display *dpy, Window w)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(dpy, w, &attributes) && attributes.map_state == IsViewable && attributes.width >= 100 &&
           attributes.height >= 100;
}

int launch(Display *dpy, char **argv)
{
    const Window root = DefaultRootWindow(dpy);
    const Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(argv, true);

    // Every window created from now on, with its owner's pid once known.
    std::map<Window, long> windows;
    std::map<Window, Damage> damages;
    Window client = None;
    double mapped = -1;
    while (msSince(start) < 30000) {
        waitForEvents(dpy, 50);
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                windows.emplace(event.xcreatewindow.window, -1);
                XSelectInput(dpy, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
            } else if (event.type == damageEventBase + XDamageNotify) {
                // Damage is reported once until it is taken: a window that was
                // painted before this loop saw it shown is shown and painted
                // now, or its paint would never be seen.
                const Window drawable = reinterpret_cast<XDamageNotifyEvent *>(&event)->drawable;
                const auto known = windows.find(drawable);
                if (client == None && known != windows.end() && known->second == pid && shownWindow(dpy, drawable)) {
                    client = drawable;
                    mapped = msSince(start);
                }
                if (mapped >= 0 && drawable == client) {
                    std::printf("%.1f %.1f %d 0x%lx\n", mapped, msSince(start), static_cast<int>(pid), client);
                    return 0;
                }
                // Drawn into before it was shown: taken, so that the paint
                // once shown is reported again.
                if (const auto damage = damages.find(drawable); damage != damages.end())
                    XDamageSubtract(dpy, damage->second, None, None);
            }
        }
        for (auto &[w, owner] : windows) {
            if (owner >= 0)
                continue;
            owner = windowPid(dpy, w, netWmPid);
            // Damage is tracked from before the window is shown: created on a
            // shown window, it would report the whole window at once.
            if (owner == pid)
                damages[w] = XDamageCreate(dpy, w, XDamageReportNonEmpty);
        }
        if (client == None) {
            for (const auto &[w, owner] : windows) {
                if (owner == pid && shownWindow(dpy, w)) {
                    client = w;
                    mapped = msSince(start);
                    break;
                }
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "probe: %s ended before its window was shown\n", argv[0]);
            return 1;
        }
    }
    std::fprintf(stderr, "probe: no window of %s within 30 s\n", argv[0]);
    kill(pid, SIGKILL);
    return 1;
}

int count(Display *dpy, Window window, double seconds, char **command)
{
    // A new damage object reports the whole shown window once: not a repaint.
    const Damage damage = XDamageCreate(dpy, window, XDamageReportNonEmpty);
    XSync(dpy, False);
    XDamageSubtract(dpy, damage, None, None);
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent event;
        XNextEvent(dpy, &event);
    }

    long repaints = 0;
    pid_t pid = command[0] ? spawn(command, false) : 0;
    Clock::time_point settle = Clock::now();
    for (;;) {
        if (pid > 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                settle = Clock::now();
            }
        } else if (msSince(settle) >= seconds * 1000)
            break;
        waitForEvents(dpy, 10);
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type == damageEventBase + XDamageNotify) {
                ++repaints;
                XDamageSubtract(dpy, damage, None, None);
                XFlush(dpy);
            }
        }
    }
    std::printf("%ld\n", repaints);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: kvirdla_probe launch PROGRAM [ARG...]\n"
                         "       kvirdla_probe count WINDOW SECONDS [COMMAND [ARG...]]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return usage();
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "probe: cannot open the display\n");
        return 1;
    }
    int damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEventBase, &damageError)) {
        std::fprintf(stderr, "probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);

    if (std::strcmp(argv[1], "launch") == 0)
        return launch(dpy, argv + 2);
    if (std::strcmp(argv[1], "count") == 0 && argc >= 4)
        return count(dpy, std::strtoul(argv[2], nullptr, 0), std::atof(argv[3]), argv + 4);
    return usage();
}
