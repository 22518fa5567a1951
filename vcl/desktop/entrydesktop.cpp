// The desktop where the program's own window carries its one entry.
#include "desktop.h"
#include "entrywindow.h"

#include <vcl/platform/windowsystem.h>

#include <QMetaObject>
#include <QWidget>
#include <utility>

namespace vcl {

EntryDesktop::EntryDesktop(DesktopProgram program, QObject *parent)
    : Desktop(std::move(program), parent),
      window_(new EntryWindow([this] { entryActivated(); }, [this](bool minimized) { entryMinimized(minimized); },
                              [this] { program_.closeMainForm(); }))
{
    static_cast<QObject *>(window_)->setParent(this);
}

QWindow *EntryDesktop::entryWindow() const
{
    return window_;
}

QWindow *EntryDesktop::ownerOf(const QWidget *) const
{
    return window_;
}

void EntryDesktop::setTitle(const QString &title)
{
    window_->setTitle(title);
}

void EntryDesktop::showEntry(bool visible)
{
    if (window_->isVisible() == visible)
        return;
    qCDebug(lcDesktop) << (visible ? "the entry is shown" : "the entry is withdrawn");
    windowSystem().showEntryWindow(window_, visible);
}

void EntryDesktop::formsLeave()
{
    entryTakenAlong_ = entryAskedBack_ = false;
    for (QWidget *form : minimizedForms_)
        form->hide();
}

void EntryDesktop::askMinimized()
{
    if (window_->isVisible()) {
        windowSystem().requestMinimized(window_, true);
    } else {
        // Shown minimised: a minimise request is for a window the desktop
        // already shows (as X11's is, and Windows' too).
        window_->setWindowStates(Qt::WindowMinimized);
        windowSystem().showEntryWindow(window_, true);
    }
}

void EntryDesktop::askRestored()
{
    if (window_->isVisible())
        windowSystem().requestMinimized(window_, false);
}

// The desktop's report on the entry moves the forms; of the desktop it asks
// only the entry back where the start-up rule took it along, so a late
// report cannot start a round of requests.
void EntryDesktop::entryMinimized(bool minimized)
{
    qCDebug(lcDesktop) << "the desktop reports the entry" << (minimized ? "minimised" : "restored");
    if (minimized == minimized_)
        return;
    // A report on the entry the program has withdrawn is older than the
    // withdraw: a window off the task bar is minimised by nobody (openbox's
    // iconify of the last run's entry, handled as the next run starts).
    if (!window_->isVisible())
        return;
    if (!minimized) {
        comeBack(); // minimised -> on screen, by the desktop
        return;
    }
    // A desktop that minimises a window with the windows it belongs with
    // takes the entry along when its start-up rule applies again to a form
    // the restore brings back (openbox): the entry is asked back, the forms
    // stay. Its report on the entry may come before the form's (while the
    // form is coming back) or after it. Where the rule is absent or has
    // ended, this is the user's minimise from the entry.
    const bool ruleFirst = std::exchange(entryTakenAlong_, false);
    if (ruleFirst || (!comingBack_.empty() && ruleAnswers())) {
        qCDebug(lcDesktop) << "the start-up rule took the entry along";
        startupRule_ = StartupRule::Applied;
        entryAskedBack_ = !ruleFirst;
        windowSystem().requestMinimized(window_, false);
        return;
    }
    leaveScreen(); // on screen -> minimised, by the desktop
}

void EntryDesktop::startupRuleApplied()
{
    // The entry's report is still to come unless it came first.
    entryTakenAlong_ = !std::exchange(entryAskedBack_, false) && window_->isVisible();
}

void EntryDesktop::formActivated(QWidget *form)
{
    // Once the program is minimised, an activation is the desktop passing
    // the focus on as the windows left, not the user's choice.
    if (minimized_) {
        qCDebug(lcDesktop) << "activated while minimised:" << form;
        return;
    }
    noteActivated(form);
}

void EntryDesktop::entryActivated()
{
    // While minimised, this is the desktop passing the focus on as the
    // windows leave; the entry's restore is reported as a state. A form
    // that holds the keyboard by the time the offer is handled keeps it:
    // the offer is older than the user's latest choice (openbox offers the
    // entry the focus as it maps it at start). The windowing system is asked
    // once which window holds it: openbox moves the focus from one form to
    // another between two questions, and it was in neither.
    qCDebug(lcDesktop) << "the entry is offered the focus";
    if (QWindow *focus = windowSystem().focusWindow(); focus && focus != window_) {
        qCDebug(lcDesktop) << "the focus is in" << focus;
        return;
    }
    QWidget *form = lastForm();
    if (!form)
        return;
    // Handed on as of the offer, so that a form the desktop is minimising
    // is not brought back; once it has the focus, it comes to the front.
    const bool passed = windowSystem().passFocus(window_, form->windowHandle());
    qCDebug(lcDesktop) << "the focus offered to the entry" << (passed ? "passed to" : "not taken by") << form;
    if (passed)
        activateLastForm();
}

void EntryDesktop::formOnScreen(QWidget *form)
{
    Desktop::formOnScreen(form);
    // The entry follows the first window onto the screen, once it is drawn
    // there: the desktop's taking the entry on does not hold up either.
    if (!minimized_ && !window_->isVisible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!minimized_ && anyFormShown())
                    showEntry(true);
            },
            Qt::QueuedConnection);
}

void EntryDesktop::noFormShown()
{
    showEntry(false);
}

void EntryDesktop::formsGone()
{
    // The entry is gone with the windows, not left minimised.
    window_->setWindowStates(Qt::WindowNoState);
    windowSystem().showEntryWindow(window_, false);
}

} // namespace vcl
