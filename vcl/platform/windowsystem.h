#pragma once

#include <functional>

class QWindow;

namespace vcl {

// What a form's frame offers the user. Every window closes by the desktop's
// close key; the close box and system menu are what the design may leave out.
struct Frame
{
    bool closeBox = true;
    bool minimize = true;
    bool maximize = true;
    bool resizable = true;
    // Maximised without a maximise button: the desktop may maximise the
    // window and keep it so, and draws no button for it where it can.
    bool maximized = false;
};

// The seam below the layer: what only the windowing system can do for the
// forms and the program's entry, and how the layer hears what the desktop
// did. One class per windowing system answers it (README.md, "Where the
// platform code lives"); what a system leaves unanswered is plain Qt's
// (QtWindowSystem). A test puts a scripted desktop in its place, before the
// first window is made.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // ---- The forms

    // Before a form is shown: no task-bar entry of its own, owned by the
    // entry window (one program to the desktop's switchers and stacking),
    // and the frame as designed, also where Qt's own hints say less.
    virtual void prepareForm(QWindow *form, QWindow *owner, const Frame &frame) = 0;
    // A new frame for a form, also while it is shown.
    virtual void setFrame(QWindow *form, const Frame &frame) = 0;
    // Where nothing reports a window minimised, `minimized` runs when the
    // frame the toolkit draws for the window minimises it.
    virtual void watchFrameMinimize(QWindow *window, std::function<void()> minimized) = 0;
    // Whether the window's frame is the toolkit's own drawing rather than
    // the desktop's: what its buttons ask for is then the program's request,
    // not the desktop's.
    virtual bool drawsOwnFrame(const QWindow *window) const = 0;

    // ---- The entry window

    // Whether a window of the program's own carries its one task-bar entry,
    // so that the forms need none of their own.
    virtual bool hasEntryWindow() const = 0;
    // Before the entry window is made (it may make it): it never takes the
    // focus, and showing
    // it takes the activation from no form. `activated` runs when the desktop
    // hands it the activation, which it passes on; `minimized` runs with the
    // state the desktop holds it in each time the desktop changes it, in the
    // order of the desktop's reports, also where Qt reports nothing. False
    // where the system reports nothing itself, and Qt's window-state events
    // tell.
    virtual bool prepareEntryWindow(QWindow *window, std::function<void()> activated,
                                    std::function<void(bool)> minimized) = 0;
    // Shows or hides the entry window. The reports of its hiding, also those
    // that arrive after it is shown again, are not taken for the desktop's
    // minimise.
    virtual void showEntryWindow(QWindow *window, bool visible) = 0;
    // Hands the focus the desktop offered the entry window on to a form, as
    // of the offer, and answers whether the form is to be activated now:
    // where the focus moved since, or the desktop has taken the form off the
    // screen meanwhile (a minimise on its way), nothing changes, and the
    // answer is false. The form is never brought back.
    virtual bool passFocus(QWindow *window, QWindow *form) = 0;

    // ---- Minimised and restored

    // Asks the desktop to minimise a window on screen or to show it again,
    // whatever Qt last heard of it: Qt takes a minimise and a restore that
    // come faster than it reads them for no change, and would then ask for
    // nothing.
    virtual void requestMinimized(QWindow *window, bool minimized) = 0;
    // Whether the desktop can minimise the program at all, as it declares:
    // where it cannot, nothing it offers would bring back what leaves the
    // screen.
    virtual bool canMinimize() const = 0;
    // Whether the desktop holds the window minimised now, as the windowing
    // system itself reports it (ahead of the reports still on their way).
    virtual bool minimizedByManager(QWindow *window) const = 0;
    // The program's window that holds the keyboard focus now, as the
    // windowing system itself reports it (ahead of the reports still on
    // their way), or none. Asked once: a focus on its way from one window to
    // another is in one of them.
    virtual QWindow *focusWindow() const = 0;

    // Where the desktop reports no minimise of a window: readies what tells
    // its restore, watched from the start.
    virtual void watchRestores() = 0;
    // Where the desktop reports no minimise: asks it to minimise `window`,
    // and runs `restored` once the desktop, having taken the program off the
    // screen, gives one of its windows the keyboard again (its dock, its
    // switcher, a click). Asked again before `restored` ran, the earlier
    // restore is told no more: a minimise the program asked after the
    // keyboard came back overtakes it. False where the system reports window
    // states itself: Qt's window-state events tell there.
    virtual bool minimizeUntilRestored(QWindow *window, std::function<void()> restored) = 0;
    // Whether minimizeUntilRestored tells the desktop's restore here.
    virtual bool awaitsRestores() const = 0;
    // The program comes back by itself: the desktop's restore is awaited no
    // more.
    virtual void stopAwaitingRestore() = 0;

    // ---- The session

    // Asked while the session manager's question before the session ends
    // (QGuiApplication::commitDataRequest) is being answered: whether it is
    // for the end of the session, a log-off or shut-down, rather than for a
    // save while the session goes on. True where the system asks only
    // before the end.
    virtual bool sessionEnding() const = 0;
};

// Before Qt starts: chooses the windowing system where the user has not.
// Should Qt then fail to reach the display, the program ends with exit code
// 1 and one line naming that display on the error output.
void prepareWindowSystem();
// Qt has started. Should the display then go away, the program ends with
// exit code 1 and one line naming it.
void windowSystemStarted();

// The window system in force: the one for the system Qt runs on, unless
// another was put in its place.
WindowSystem &windowSystem();
// Puts another in place; nullptr brings back the system's own.
void setWindowSystem(WindowSystem *system);

} // namespace vcl
