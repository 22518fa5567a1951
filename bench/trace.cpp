// The X server's own account of a restore or a close: every client's
// requests that show, hide, place, stack, focus or paint a window, and the
// events the server delivers about them, each with its client, the server's
// time and the request's sequence number, recorded by the RECORD extension.
//
//   kvirdla_trace SECONDS COMMAND [ARG...]
//       Records while COMMAND runs and for SECONDS after it; prints one line
//       an element: "<ms> <server ms> <client> <seq> <what>", <ms> on this
//       program's clock as the server hands it the record (from the first
//       element), <server ms> the server's time stamped on it (1 ms steps),
//       <seq> the client's request number (for an event, that of the last
//       request the server had done for the client that receives it).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
// The RECORD extension's header needs Xlib's types first.
#include <X11/extensions/record.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One recorded protocol element. It owns a copy of its bytes, as Xlib's record is freed as soon as
// it has been taken in, while the printing waits until the recording is over.
struct Element
{
    double ms;
    unsigned long serverTime;
    // The resource id base of the client that sent the request or receives the event; clientName()
    // later turns it into a name.
    XID client;
    unsigned long sequence;
    bool fromClient;
    // The raw protocol bytes: a request starts with its major opcode, an event with its code.
    // intercept() stores no empty element, so describe() may read the first byte unasked.
    std::vector<unsigned char> data;
};

// Filled by intercept() and read only once the context is disabled. Describing an element asks the
// server for atoms, window trees and classes, and the class lookups are GetProperty requests,
// which would land in the record themselves.
std::vector<Element> elements;
Clock::time_point first;
bool started = false;

// Called by Xlib from within XRecordProcessReplies() for each record that has arrived. The first
// element kept sets the zero of the printed clock, so its own time is 0.
void intercept(XPointer, XRecordInterceptData *data)
{
    // The record also carries markers for its start and end, which belong to no client and have no
    // element to keep.
    if ((data->category == XRecordFromClient || data->category == XRecordFromServer) && data->data_len > 0) {
        const Clock::time_point now = Clock::now();
        if (!started) {
            first = now;
            started = true;
        }
        const auto *bytes = reinterpret_cast<const unsigned char *>(data->data);
        // data_len counts units of four bytes: a plain MapWindow request has data_len 2, hence 8
        // bytes.
        elements.push_back({std::chrono::duration<double, std::milli>(now - first).count(), data->server_time,
                            data->id_base, data->client_seq, data->category == XRecordFromClient,
                            std::vector<unsigned char>(bytes, bytes + data->data_len * 4)});
    }
    // Freed for every category, the skipped ones too, since the callback owns what it is handed.
    XRecordFreeData(data);
}

// The 32-bit value at byte offset `at`, in this machine's byte order, or 0 where the element is
// too short: offset 12 of a 12-byte element gives 0 instead of reading past its end.
uint32_t word(const std::vector<unsigned char> &d, size_t at)
{
    uint32_t v = 0;
    if (at + 4 <= d.size())
        std::memcpy(&v, d.data() + at, 4);
    return v;
}

// Each atom costs a round trip the first time and is then kept, so a trace full of the same few
// properties asks only once for each. An atom the server cannot name is kept as "?".
std::string atomName(Display *dpy, Atom atom)
{
    static std::map<Atom, std::string> names;
    if (atom == None)
        return "None";
    auto it = names.find(atom);
    if (it == names.end()) {
        char *name = XGetAtomName(dpy, atom);
        it = names.emplace(atom, name ? name : "?").first;
        if (name)
            XFree(name);
    }
    return it->second;
}

int shmOpcode = -1;

// Turns an element's bytes into text by the core protocol's fixed layouts; the offsets passed to
// hex() and word() are those of the fields on the wire. `damageEvent` is -1 without the DAMAGE
// extension, which no event code equals. Text beyond 255 characters, as with a very long atom
// name, is cut by snprintf.
std::string describe(Display *dpy, const Element &e, int damageEvent)
{
    const auto &d = e.data;
    char line[256];
    auto hex = [&](size_t at) { return static_cast<unsigned long>(word(d, at)); };
    if (e.fromClient) {
        switch (d[0]) {
        case X_MapWindow:
            std::snprintf(line, sizeof line, "MapWindow 0x%lx", hex(4));
            break;
        case X_UnmapWindow:
            std::snprintf(line, sizeof line, "UnmapWindow 0x%lx", hex(4));
            break;
        case X_ConfigureWindow: {
            // The values follow in the mask's bit order; the stacking ones last.
            const unsigned mask = d[8] | d[9] << 8;
            // Each value present takes four bytes, and absent ones leave no gap, so every set bit
            // moves the offset on. With mask 0x43 (x, y, stack mode) the values are at 12, 16 and
            // 20; with mask 0x60 the sibling is at 12 and the stack mode at 16.
            size_t at = 12;
            unsigned long sibling = 0, stackMode = 0;
            for (unsigned bit = 0; bit < 7; ++bit) {
                if (!(mask & (1u << bit)))
                    continue;
                if (bit == 5)
                    sibling = word(d, at);
                if (bit == 6)
                    stackMode = word(d, at);
                at += 4;
            }
            static const char *const modes[] = {"Above", "Below", "TopIf", "BottomIf", "Opposite"};
            // Bit 6 is the stack mode. Without a sibling in the mask the line ends in 0x0; the
            // mode is clamped to 4 to stay inside the table.
            if (mask & 0x40)
                std::snprintf(line, sizeof line, "ConfigureWindow 0x%lx mask 0x%x: %s 0x%lx", hex(4), mask,
                              modes[std::min(stackMode, 4ul)], sibling);
            else
                std::snprintf(line, sizeof line, "ConfigureWindow 0x%lx mask 0x%x", hex(4), mask);
            break;
        }
        case X_ReparentWindow:
            std::snprintf(line, sizeof line, "ReparentWindow 0x%lx into 0x%lx", hex(4), hex(8));
            break;
        case X_ChangeProperty:
            std::snprintf(line, sizeof line, "ChangeProperty 0x%lx %s", hex(4), atomName(dpy, word(d, 8)).c_str());
            break;
        case X_DeleteProperty:
            std::snprintf(line, sizeof line, "DeleteProperty 0x%lx %s", hex(4), atomName(dpy, word(d, 8)).c_str());
            break;
        case X_SendEvent:
            // The event being sent is embedded from byte 12, so its fields lie 12 further on than
            // in a delivered event: window at 16, message type at 20, first data word at 24. The
            // top bit of an event's code only marks it as sent by a client and is masked off.
            if ((d[12] & 0x7f) == ClientMessage)
                std::snprintf(line, sizeof line, "SendEvent to 0x%lx: ClientMessage 0x%lx %s %s", hex(4), hex(16),
                              atomName(dpy, word(d, 20)).c_str(),
                              word(d, 20) == XInternAtom(dpy, "WM_PROTOCOLS", True) ? atomName(dpy, word(d, 24)).c_str()
                                                                                    : "");
            else
                std::snprintf(line, sizeof line, "SendEvent to 0x%lx: event %d", hex(4), d[12] & 0x7f);
            break;
        case X_GrabServer:
            return "GrabServer";
        case X_UngrabServer:
            return "UngrabServer";
        // It names no window; Xlib's XSync() sends it for its round trip, so it often shows a
        // client waiting for the server.
        case X_GetInputFocus:
            return "GetInputFocus";
        case X_GetProperty:
            std::snprintf(line, sizeof line, "GetProperty 0x%lx %s", hex(4), atomName(dpy, word(d, 8)).c_str());
            break;
        case X_SetInputFocus:
            std::snprintf(line, sizeof line, "SetInputFocus 0x%lx", hex(4));
            break;
        case X_PutImage:
            std::snprintf(line, sizeof line, "PutImage 0x%lx", hex(4));
            break;
        case X_CopyArea:
            // The destination is the second drawable; the source at 4 is left out.
            std::snprintf(line, sizeof line, "CopyArea to 0x%lx", hex(8));
            break;
        default:
            // An extension's major opcode is assigned by the server, so it can be no case label;
            // the second byte is the extension's own request number.
            if (d[0] == shmOpcode && d[1] == 3)
                std::snprintf(line, sizeof line, "ShmPutImage 0x%lx", hex(4));
            else
                std::snprintf(line, sizeof line, "request %d.%d", d[0], d[1]);
            break;
        }
        return line;
    }
    // From the server, 0 is an error, 1 a reply and anything above an event code, again without
    // the mark of a sent event.
    const int type = d[0] & 0x7f;
    switch (type) {
    case 0:
        std::snprintf(line, sizeof line, "Error %d (request %d)", d[1], d[10]);
        break;
    case 1:
        return "Reply";
    case MapRequest:
        std::snprintf(line, sizeof line, "MapRequest 0x%lx", hex(8));
        break;
    case MapNotify:
        // The window at 8 is the one mapped, the one at 4 the one the event is reported on: the
        // window itself, or its parent for a client that selected SubstructureNotify there, as a
        // window manager does on the root.
        std::snprintf(line, sizeof line, "MapNotify 0x%lx (to 0x%lx)", hex(8), hex(4));
        break;
    case UnmapNotify:
        std::snprintf(line, sizeof line, "UnmapNotify 0x%lx (to 0x%lx)", hex(8), hex(4));
        break;
    case ReparentNotify:
        std::snprintf(line, sizeof line, "ReparentNotify 0x%lx into 0x%lx", hex(8), hex(12));
        break;
    case Expose:
        std::snprintf(line, sizeof line, "Expose 0x%lx", hex(4));
        break;
    case FocusIn:
        std::snprintf(line, sizeof line, "FocusIn 0x%lx", hex(4));
        break;
    case ClientMessage:
        // A WM_PROTOCOLS message carries the protocol meant, such as WM_DELETE_WINDOW, as an atom
        // in its first data word. The lookup passes True so as not to create the atom.
        std::snprintf(line, sizeof line, "ClientMessage 0x%lx %s %s", hex(4), atomName(dpy, word(d, 8)).c_str(),
                      word(d, 8) == XInternAtom(dpy, "WM_PROTOCOLS", True) ? atomName(dpy, word(d, 12)).c_str() : "");
        break;
    case PropertyNotify:
        std::snprintf(line, sizeof line, "PropertyNotify 0x%lx %s%s", hex(4), atomName(dpy, word(d, 8)).c_str(),
                      d[16] ? " deleted" : "");
        break;
    default:
        if (type == damageEvent)
            std::snprintf(line, sizeof line, "DamageNotify 0x%lx", hex(4));
        else
            std::snprintf(line, sizeof line, "event %d", type);
        break;
    }
    return line;
}

// A client by a window of its own that has a name or a class.
std::string clientName(Display *dpy, XID base, XID mask)
{
    // Kept for each client, as a miss walks the window tree with round trips for every window.
    static std::map<XID, std::string> names;
    if (auto it = names.find(base); it != names.end())
        return it->second;
    // The base in hex stays the name of a client for which the walk finds no window with a class,
    // for instance because its windows are gone by the time of printing.
    std::string name = "0x" + [&] {
        char b[32];
        std::snprintf(b, sizeof b, "%lx", base);
        return std::string(b);
    }();
    std::vector<Window> pending{DefaultRootWindow(dpy)};
    while (!pending.empty()) {
        const Window w = pending.back();
        pending.pop_back();
        // A window id is its client's base plus bits within the mask, so clearing those leaves the
        // base: 0x600007 with mask 0x1fffff gives 0x600000.
        if ((w & ~mask) == base) {
            XClassHint hint{};
            if (XGetClassHint(dpy, w, &hint)) {
                name = hint.res_name ? hint.res_name : name;
                XFree(hint.res_name);
                XFree(hint.res_class);
                break;
            }
        }
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(dpy, w, &root, &parent, &children, &count)) {
            pending.insert(pending.end(), children, children + count);
            XFree(children);
        }
    }
    return names[base] = name;
}

// Xlib's default handler ends the process on an error, and a window may vanish between the listing
// of the tree and the question about it.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: kvirdla_trace SECONDS COMMAND [ARG...]\n");
        return 2;
    }
    // Two connections, as RECORD needs: the one that enables the context is given over to the
    // recorded data, while the other creates and disables it and asks the questions afterwards.
    Display *control = XOpenDisplay(nullptr);
    Display *record = XOpenDisplay(nullptr);
    int major = 0, minor = 0;
    if (!control || !record || !XRecordQueryVersion(control, &major, &minor)) {
        std::fprintf(stderr, "trace: no display, or no RECORD extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    int damageEvent = -1, firstEvent = 0, firstError = 0, opcode = 0;
    // Saved at once, because the MIT-SHM query below writes over firstEvent.
    if (XQueryExtension(control, "DAMAGE", &opcode, &firstEvent, &firstError))
        damageEvent = firstEvent;

    XRecordRange *requests = XRecordAllocRange();
    // By opcode this span runs from 7 to 12 and so takes in mapping and unmapping, of single
    // windows and of all subwindows, between its two ends.
    requests->core_requests = {X_ReparentWindow, X_ConfigureWindow};
    XRecordRange *more = XRecordAllocRange();
    more->core_requests = {X_ChangeProperty, X_DeleteProperty};
    XRecordRange *send = XRecordAllocRange();
    send->core_requests = {X_SendEvent, X_SendEvent};
    XRecordRange *focus = XRecordAllocRange();
    focus->core_requests = {X_SetInputFocus, X_GetInputFocus};
    // The server's grabs, which hold every other client's requests, and
    // the property reads, which are round trips.
    XRecordRange *grab = XRecordAllocRange();
    grab->core_requests = {X_GrabServer, X_UngrabServer};
    XRecordRange *read = XRecordAllocRange();
    read->core_requests = {X_GetProperty, X_GetProperty};
    XRecordRange *paint = XRecordAllocRange();
    paint->core_requests = {X_CopyArea, X_CopyArea};
    XRecordRange *image = XRecordAllocRange();
    image->core_requests = {X_PutImage, X_PutImage};
    XRecordRange *events = XRecordAllocRange();
    // Codes 12 to 28, which hold the map, unmap, reparent and configure events, and also NoExpose,
    // dropped when printing.
    events->delivered_events = {Expose, PropertyNotify};
    XRecordRange *messages = XRecordAllocRange();
    messages->delivered_events = {ClientMessage, ClientMessage};
    XRecordRange *damage = XRecordAllocRange();
    damage->delivered_events = {static_cast<unsigned char>(damageEvent), static_cast<unsigned char>(damageEvent)};
    XRecordRange *focusIn = XRecordAllocRange();
    focusIn->delivered_events = {FocusIn, FocusIn};
    // MIT-SHM's PutImage, with which Qt puts its backing store on the screen.
    int shm = 0;
    XQueryExtension(control, "MIT-SHM", &shm, &firstEvent, &firstError);
    shmOpcode = shm;
    XRecordRange *shmPut = XRecordAllocRange();
    shmPut->ext_requests.ext_major = {static_cast<unsigned char>(shm), static_cast<unsigned char>(shm)};
    shmPut->ext_requests.ext_minor = {3, 3};
    // `damage` has to stay last: without the extension its event code is no real one, and the
    // count of 12 passed below leaves it out.
    XRecordRange *ranges[] = {requests, more,   send,     focus,   grab,   read,  paint,
                              image,    events, messages, focusIn, shmPut, damage};
    XRecordClientSpec all = XRecordAllClients;
    const XRecordContext context = XRecordCreateContext(control, XRecordFromServerTime | XRecordFromClientSequence,
                                                        &all, 1, ranges, damageEvent >= 0 ? 13 : 12);
    // The server keeps no order between two connections, so the context must exist there before
    // `record` enables it.
    XSync(control, False);
    if (!XRecordEnableContextAsync(record, context, intercept, nullptr)) {
        std::fprintf(stderr, "trace: the record context was not enabled\n");
        return 1;
    }

    // Started only once the context is enabled, so that the command's first requests are in the
    // record.
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        // A failed exec leaves by _exit, without running the parent's exit handlers in the copy;
        // the parent treats it as a command that has ended.
        _exit(127);
    }
    const double after = std::atof(argv[1]) * 1000;
    Clock::time_point ended{};
    bool running = true;
    for (;;) {
        pollfd fd{ConnectionNumber(record), POLLIN, 0};
        // Wakes as soon as records arrive, which keeps the clock read in intercept() close to
        // their arrival, and otherwise every 5 ms to look for the command's end.
        poll(&fd, 1, 5);
        XRecordProcessReplies(record);
        if (running) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                running = false;
                ended = Clock::now();
            }
        } else if (std::chrono::duration<double, std::milli>(Clock::now() - ended).count() > after) {
            break;
        }
    }
    // Disabled over `control`, synchronised so that the server has done it, and then what `record`
    // still holds is taken in before the printing.
    XRecordDisableContext(control, context);
    XSync(control, False);
    XRecordProcessReplies(record);

    // Clients' bases are multiples of the server's resource mask plus one.
    XID mask = ~XID(0);
    // A base's lowest set bit is a multiple of the mask plus one, so the smallest over all clients
    // is taken: 0x600000 and 0x1400000 have 0x200000 and 0x400000, which gives the mask 0x1fffff.
    for (const Element &e : elements)
        if (e.client)
            mask = std::min(mask, (e.client & -e.client) - 1);
    for (const Element &e : elements) {
        // The server answers a copy that exposed nothing with NoExpose, which would add a line to
        // many a CopyArea.
        if (!e.fromClient && (e.data[0] & 0x7f) == NoExpose)
            continue;
        // ">" marks a request from the client, "<" an event delivered to it.
        std::printf("%9.3f %lu %-12s %5lu %s %s\n", e.ms, e.serverTime, clientName(control, e.client, mask).c_str(),
                    e.sequence, e.fromClient ? ">" : "<", describe(control, e, damageEvent).c_str());
    }
    return 0;
}
