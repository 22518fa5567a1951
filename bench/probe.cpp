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
//   kvirdla_probe cycle program|bare unmap|iconic RUNS PID
//       Takes PID's shown windows off the screen and brings them back, RUNS
//       times: the program by the manager's close request on its largest
//       window and the activation of its task-bar entry (the window under
//       100 x 100 pixels), the bare window by a pager's minimise and its
//       activation. Off the screen is each window unmapped ("unmap") or, on
//       a manager that keeps a minimised window mapped, its WM_STATE Iconic
//       ("iconic"); back is each window mapped and then painted. Prints one
//       line a run: "<ms to off> <ms to back> <server ms to back>", the
//       first two on the probe's clock as it reads the server's events, the
//       last from the server's own times (a property change of the probe's
//       just before the request, the last window's damage report); -1 for
//       back where a window was not painted within 2 s.
#include <X11/extensions/Xdamage.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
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
#include <vector>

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

// The server's time now: a property change of the probe's own window and
// the time the server stamps on its report.
Time serverTime(Display *dpy, Window own, Atom stamp)
{
    XChangeProperty(dpy, own, stamp, XA_CARDINAL, 32, PropModeReplace, nullptr, 0);
    XEvent event;
    XWindowEvent(dpy, own, PropertyChangeMask, &event);
    return event.xproperty.time;
}

long cardinalProperty(Display *dpy, Window w, Atom property, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long value = -1;
    if (XGetWindowProperty(dpy, w, property, 0, 1, False, type, &actual, &format, &count, &after, &data) == Success &&
        data && format == 32 && count >= 1)
        value = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return value;
}

void sendToRoot(Display *dpy, Window w, Atom type, long d0, long d1, long d2 = 0)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = d0;
    event.xclient.data.l[1] = d1;
    event.xclient.data.l[2] = d2;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(dpy);
}

struct Watched
{
    Window window;
    Damage damage;
    double off = -1;    // ms from the request
    double mapped = -1; // ms from the request
    double painted = -1;
    double offIconic = -1;
    double normal = -1;
    Time paintedAt = 0; // the server's time of its damage report
    Time normalAt = 0;
    // Back on the screen: mapped and painted again, or, where it stayed
    // mapped, WM_STATE Normal again.
    double back() const { return off >= 0 ? painted : normal; }
    Time backAt() const { return off >= 0 ? paintedAt : normalAt; }
};

// Handles the events at hand for `ms` at most, or until `done` holds.
template <typename Done>
bool watch(Display *dpy, std::vector<Watched> &windows, Atom wmState, Clock::time_point start, double ms, Done done)
{
    while (!done()) {
        if (msSince(start) > ms)
            return false;
        waitForEvents(dpy, 10);
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            const double now = msSince(start);
            Window w = event.xany.window;
            if (event.type == damageEventBase + XDamageNotify)
                w = reinterpret_cast<XDamageNotifyEvent *>(&event)->drawable;
            const auto it =
                std::find_if(windows.begin(), windows.end(), [w](const Watched &x) { return x.window == w; });
            if (it == windows.end())
                continue;
            switch (event.type) {
            case UnmapNotify:
                if (it->off < 0)
                    it->off = now;
                break;
            case MapNotify:
                if (it->mapped < 0)
                    it->mapped = now;
                break;
            case PropertyNotify:
                if (event.xproperty.atom == wmState && event.xproperty.state == PropertyNewValue) {
                    const long state = cardinalProperty(dpy, w, wmState, wmState);
                    if (state == IconicState && it->offIconic < 0)
                        it->offIconic = now;
                    else if (state == NormalState && it->normal < 0) {
                        it->normal = now;
                        it->normalAt = event.xproperty.time;
                    }
                }
                break;
            default:
                if (event.type == damageEventBase + XDamageNotify) {
                    if (it->mapped >= 0 && it->painted < 0) {
                        it->painted = now;
                        it->paintedAt = reinterpret_cast<XDamageNotifyEvent *>(&event)->timestamp;
                    }
                    XDamageSubtract(dpy, it->damage, None, None);
                    XFlush(dpy);
                }
                break;
            }
        }
    }
    return true;
}

int cycle(Display *dpy, bool program, bool byUnmap, int runs, long pid)
{
    const Window root = DefaultRootWindow(dpy);
    const Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    const Atom clientList = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
    const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
    const Atom stamp = XInternAtom(dpy, "_KVIRDLA_PROBE_TIME", False);
    const Atom closeWindow = XInternAtom(dpy, "_NET_CLOSE_WINDOW", False);
    const Atom activeWindow = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    const Atom changeState = XInternAtom(dpy, "WM_CHANGE_STATE", False);

    // The program's windows the manager manages: the shown ones measured,
    // the small one its entry.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(dpy, root, clientList, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after, &data);
    std::vector<Watched> windows;
    Window entry = None;
    std::vector<std::pair<long, Window>> shown;
    for (unsigned long i = 0; data && i < count; ++i) {
        const Window w = reinterpret_cast<unsigned long *>(data)[i];
        if (windowPid(dpy, w, netWmPid) != pid)
            continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(dpy, w, &attributes))
            continue;
        if (attributes.width < 100 || attributes.height < 100)
            entry = w;
        else if (attributes.map_state == IsViewable)
            shown.emplace_back(-long(attributes.width) * attributes.height, w);
    }
    if (data)
        XFree(data);
    std::sort(shown.begin(), shown.end());
    if (shown.empty() || (program && entry == None)) {
        std::fprintf(stderr, "probe: no shown window of %ld%s\n", pid, program ? " or no entry" : "");
        return 1;
    }
    for (const auto &[area, w] : shown) {
        XSelectInput(dpy, w, StructureNotifyMask | PropertyChangeMask);
        windows.push_back({w, XDamageCreate(dpy, w, XDamageReportNonEmpty)});
    }
    const Window main = windows.front().window;
    const Window target = program ? entry : main;
    const Window own = XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(dpy, own, PropertyChangeMask);
    XSync(dpy, False);

    const auto iconic = [&](Window w) { return cardinalProperty(dpy, w, wmState, wmState) == IconicState; };
    // Lets the manager finish what it does after the windows have gone or
    // come: until `settled` holds, and a fifth of a second more.
    const auto settle = [&](auto settled) {
        const Clock::time_point start = Clock::now();
        while (!settled() && msSince(start) < 5000)
            watch(dpy, windows, wmState, Clock::now(), 20, [] { return false; });
        watch(dpy, windows, wmState, Clock::now(), 200, [] { return false; });
    };
    for (int run = 0; run < runs; ++run) {
        for (Watched &w : windows)
            w.off = w.offIconic = w.mapped = w.painted = w.normal = -1;
        Clock::time_point start = Clock::now();
        if (program)
            sendToRoot(dpy, main, closeWindow, CurrentTime, 2);
        else
            sendToRoot(dpy, main, changeState, IconicState, 0);
        const auto allOff = [&] {
            return std::all_of(windows.begin(), windows.end(), [byUnmap](const Watched &w) {
                return (byUnmap ? w.off : std::max(w.off, w.offIconic)) >= 0;
            });
        };
        if (!watch(dpy, windows, wmState, start, 5000, allOff)) {
            std::fprintf(stderr, "probe: the windows did not leave the screen\n");
            return 1;
        }
        double off = 0;
        for (const Watched &w : windows)
            off = std::max(off, byUnmap || w.off >= 0 ? w.off : w.offIconic);
        settle([&] { return iconic(target); });

        for (Watched &w : windows) {
            XDamageSubtract(dpy, w.damage, None, None);
            w.mapped = w.painted = w.normal = -1;
        }
        const Time sent = serverTime(dpy, own, stamp);
        start = Clock::now();
        sendToRoot(dpy, target, activeWindow, 2, sent);
        const auto allBack = [&] {
            return std::all_of(windows.begin(), windows.end(), [](const Watched &w) { return w.back() >= 0; });
        };
        // A window mapped and never painted is not on the screen: another
        // window covers it whole.
        if (!watch(dpy, windows, wmState, start, 2000, allBack)) {
            std::printf("%.2f -1 -1\n", off);
            for (const Watched &w : windows)
                std::fprintf(stderr, "probe: run %d: 0x%lx off %.1f, mapped %.1f, painted %.1f, Normal %.1f ms\n", run,
                             w.window, w.off, w.mapped, w.painted, w.normal);
            settle([&] { return !iconic(target) && !iconic(main); });
            continue;
        }
        double back = 0;
        Time backAt = sent;
        for (const Watched &w : windows) {
            back = std::max(back, w.back());
            backAt = std::max(backAt, w.backAt());
        }
        std::printf("%.2f %.2f %lu\n", off, back, static_cast<unsigned long>(backAt - sent));
        std::fflush(stdout);
        settle([&] { return !iconic(target) && !iconic(main); });
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: kvirdla_probe launch PROGRAM [ARG...]\n"
                         "       kvirdla_probe count WINDOW SECONDS [COMMAND [ARG...]]\n"
                         "       kvirdla_probe cycle program|bare unmap|iconic RUNS PID\n");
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
    if (std::strcmp(argv[1], "cycle") == 0 && argc == 6)
        return cycle(dpy, std::strcmp(argv[2], "program") == 0, std::strcmp(argv[3], "unmap") == 0, std::atoi(argv[4]),
                     std::atol(argv[5]));
    return usage();
}
