// The desktop where each form is on its own.
#include "desktop.h"

#include <vcl/platform/windowsystem.h>

#include <algorithm>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace vcl {

FormsDesktop::FormsDesktop(DesktopProgram program, QObject *parent) : Desktop(std::move(program), parent)
{
    windowSystem().watchRestores();
}

void FormsDesktop::formsLeave()
{
    if (minimizeToStandIn())
        return;
    // Without an entry the windows themselves go to the task bar.
    for (QWidget *form : minimizedForms_)
        form->setWindowState(form->windowState() | Qt::WindowMinimized);
}

// Where the desktop reports no minimise (Wayland), one window stays behind,
// minimised, to stand for the program in the dock and the switcher, and the
// others leave the screen. It is not the window the user was in, which
// comes back last so as to take the keyboard.
bool FormsDesktop::minimizeToStandIn()
{
    if (minimizedForms_.empty() || !windowSystem().awaitsRestores())
        return false;
    // The compositor's word on the keyboard, ahead of Qt's activations.
    for (QWidget *form : minimizedForms_) {
        if (form->windowHandle() && form->windowHandle() == windowSystem().focusWindow())
            lastActive_ = form;
    }
    auto other =
        std::find_if(minimizedForms_.begin(), minimizedForms_.end(), [this](QWidget *f) { return f != lastActive_; });
    QWidget *standIn = other != minimizedForms_.end() ? *other : minimizedForms_.front();
    windowSystem().minimizeUntilRestored(standIn->windowHandle(), [this] { restoredByManager(); });
    standIn_ = standIn;
    for (QWidget *form : minimizedForms_) {
        if (form != standIn)
            form->hide();
    }
    return true;
}

// The stand-in is asked to minimise again, and the compositor's restore is
// awaited anew: a keyboard it gives the program before it has handled the
// request is the restore the request overtook. Without a stand-in, the
// forms are asked again: mutter restores a window in the same turn as its
// minimise without a word to the program, which then holds it minimised.
void FormsDesktop::askMinimizedAgain()
{
    if (standIn_) {
        if (standIn_->windowHandle())
            windowSystem().minimizeUntilRestored(standIn_->windowHandle(), [this] { restoredByManager(); });
        return;
    }
    for (QWidget *form : minimizedForms_) {
        if (form->windowHandle())
            windowSystem().requestMinimized(form->windowHandle(), true);
    }
}

void FormsDesktop::askRestored()
{
    if (!standIn_)
        return;
    // No request brings a window back on Wayland: mapped anew, it is.
    windowSystem().stopAwaitingRestore();
    const QScopedValueRollback guard(switching_, true);
    std::exchange(standIn_, nullptr)->hide();
}

// The desktop brought back the window that stood for the program: the
// others follow, and the one the user was in, shown last, takes the
// keyboard (a compositor gives it to the window it maps last).
void FormsDesktop::restoredByManager()
{
    if (!minimized_ || !standIn_)
        return;
    standIn_ = nullptr;
    comeBack(false);
}

void FormsDesktop::formActivated(QWidget *form)
{
    noteActivated(form);
    // A window the user is in again is the program back on screen; where
    // the desktop reports no minimise at all, its restore is told apart
    // from late activations by the platform.
    if (minimized_ && !switching_ && !standIn_)
        restore();
}

void FormsDesktop::formRestoredByManager(QWidget *)
{
    restore(); // no entry to report it
}

void FormsDesktop::formDestroyed(QWidget *form)
{
    if (standIn_ == form)
        standIn_ = nullptr;
    Desktop::formDestroyed(form);
}

bool FormsDesktop::standsForProgram(const QWidget *form) const
{
    return minimized_ && standIn_ == form;
}

// The main form carries the entry; the others belong to it.
QWindow *FormsDesktop::ownerOf(const QWidget *form) const
{
    QWidget *main = program_.mainForm();
    return main && main != form ? main->windowHandle() : nullptr;
}

void FormsDesktop::forget()
{
    Desktop::forget();
    standIn_ = nullptr;
    windowSystem().stopAwaitingRestore();
}

} // namespace vcl
