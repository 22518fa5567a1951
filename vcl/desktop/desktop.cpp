// The desktop model's transitions that every kind of desktop shares.
#include "desktop.h"

#include <vcl/platform/windowsystem.h>

#include <algorithm>
#include <QApplication>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace vcl {

Desktop *Desktop::create(DesktopProgram program)
{
    if (windowSystem().hasEntryWindow())
        return new EntryDesktop(std::move(program), qApp);
    return new FormsDesktop(std::move(program), qApp);
}

// On screen -> minimised, asked by the program.
void Desktop::minimize()
{
    // Minimised by the model's count, the request may have overtaken the
    // desktop's restore, which the program is still to hear of (a close of
    // the window the desktop shows again): the desktop is asked again, and
    // one that holds the program minimised takes it for no change.
    if (minimized_) {
        qCDebug(lcDesktop) << "minimised again";
        askMinimizedAgain();
        return;
    }
    // On screen -> on screen, where the desktop has no minimise (i3, sway):
    // nothing it offers would bring the forms back, and they stay.
    if (!windowSystem().canMinimize()) {
        qCDebug(lcDesktop) << "the desktop has no minimise: the program stays on screen";
        return;
    }
    leaveScreen();
    askMinimized();
}

// Minimised -> on screen, asked by the program.
void Desktop::restore()
{
    if (!minimized_)
        return;
    askRestored();
    comeBack();
}

void Desktop::leaveScreen()
{
    qCDebug(lcDesktop) << "minimised; the user was in" << lastActive_;
    minimized_ = true;
    minimizedForms_.clear();
    comingBack_.clear();
    const QScopedValueRollback guard(switching_, true);
    for (QWidget *form : program_.forms()) {
        if (form->isVisible())
            minimizedForms_.push_back(form);
    }
    formsLeave();
}

void Desktop::comeBack(bool activate)
{
    minimized_ = false;
    // A rule that minimised a form at its last map applies again as the
    // forms are mapped afresh (openbox's per-application rule).
    if (startupRule_ == StartupRule::Applied)
        startupRule_ = StartupRule::Awaited;
    std::vector<QWidget *> forms = std::exchange(minimizedForms_, {});
    // The window the user was in comes last, on top of the others.
    std::stable_partition(forms.begin(), forms.end(), [this](QWidget *form) { return form != lastActive_; });
    comingBack_ = forms;
    qCDebug(lcDesktop) << "restored:" << forms.size() << "forms come back";
    {
        const QScopedValueRollback guard(switching_, true);
        for (QWidget *form : forms) {
            // A window the desktop minimised comes back as it was before.
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
            form->show();
        }
    }
    if (activate)
        activateLastForm();
}

void Desktop::formShown(QWidget *form)
{
    if (switching_)
        return;
    // A window shown while the program is minimised brings it back, with
    // the others that were on screen.
    if (minimized_) {
        std::erase(minimizedForms_, form);
        lastActive_ = form;
        restore();
    }
}

void Desktop::formHidden(QWidget *form)
{
    if (switching_ || minimized_)
        return;
    for (QWidget *other : program_.forms()) {
        if (other != form && other->isVisible())
            return;
    }
    noFormShown();
}

void Desktop::formDestroyed(QWidget *form)
{
    std::erase(minimizedForms_, form);
    std::erase(comingBack_, form);
    if (lastActive_ == form)
        lastActive_ = nullptr;
    formHidden(form);
}

void Desktop::formOnScreen(QWidget *form)
{
    // The first form drawn on screen ends the start-up phase: the manager
    // has no rule that minimises a form as it maps it.
    if (startupRule_ == StartupRule::Unknown &&
        !(form->windowHandle() && windowSystem().minimizedByManager(form->windowHandle()))) {
        qCDebug(lcDesktop) << "the start-up phase ends: no start-up rule";
        startupRule_ = StartupRule::Absent;
    }
    arrived(form);
}

// A form coming back is on screen once the desktop has drawn it there,
// unless the desktop holds it minimised by then. Its activation is no sign:
// openbox gives a window the focus as it maps it and then applies its
// start-up rule to it, and the rule's report comes after the activation's.
void Desktop::arrived(QWidget *form)
{
    if (!comingBack(form) || (form->windowHandle() && windowSystem().minimizedByManager(form->windowHandle())))
        return;
    std::erase(comingBack_, form);
    // A restore that brings every form back without the rule ends it (a
    // session's saved state, applied at the first map only).
    if (comingBack_.empty() && startupRule_ == StartupRule::Awaited) {
        qCDebug(lcDesktop) << "the start-up rule has ended";
        startupRule_ = StartupRule::Absent;
    }
}

// On screen -> minimised, done by the desktop to one form.
void Desktop::formMinimizedByManager(QWidget *form)
{
    qCDebug(lcDesktop) << "the desktop minimised" << form;
    // The start-up rule applied again to a form a restore brings back,
    // before the form was drawn: the user never saw it, and it stays.
    if (comingBack(form) && ruleAnswers()) {
        qCDebug(lcDesktop) << "the start-up rule applied again";
        startupRule_ = StartupRule::Applied;
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        startupRuleApplied();
        return;
    }
    // In the start-up phase nothing is drawn that the user could minimise:
    // the rule's start-up state is kept, and the program starts minimised.
    if (startupRule_ == StartupRule::Unknown) {
        qCDebug(lcDesktop) << "the start-up rule minimised" << form;
        startupRule_ = StartupRule::Applied;
    }
    // A desktop that minimises the window the user is in passes the
    // activation to another form before the program hears of the minimise
    // (xfwm4). Unless the desktop holds that other form minimised too, the
    // window it minimised is the one the user was in.
    if (form != lastActive_ && lastActive_ && lastActive_->windowHandle() &&
        !windowSystem().minimizedByManager(lastActive_->windowHandle()))
        lastActive_ = form;
    minimize();
}

void Desktop::forget()
{
    minimized_ = false;
    // The next forms start a run of their own, in its start-up phase.
    startupRule_ = StartupRule::Unknown;
    minimizedForms_.clear();
}

void Desktop::noteActivated(QWidget *form)
{
    qCDebug(lcDesktop) << "the user is in" << form;
    lastActive_ = form;
}

bool Desktop::comingBack(const QWidget *form) const
{
    return std::find(comingBack_.begin(), comingBack_.end(), form) != comingBack_.end();
}

bool Desktop::anyFormShown() const
{
    const std::vector<QWidget *> forms = program_.forms();
    return std::any_of(forms.begin(), forms.end(), [](QWidget *form) { return form->isVisible(); });
}

QWidget *Desktop::lastForm() const
{
    if (minimized_)
        return nullptr;
    QWidget *form = lastActive_ && lastActive_->isVisible() ? lastActive_ : program_.mainForm();
    return form && form->isVisible() ? form : nullptr;
}

void Desktop::activateLastForm()
{
    QWidget *form = lastForm();
    if (!form)
        return;
    qCDebug(lcDesktop) << "activating" << form;
    // Qt may still count the window active after it was hidden: the
    // offscreen desktop never takes the activation away, and an X desktop's
    // report that it did may not be handled yet. Qt then sends no activation
    // of its own when the window is shown again, and the desktop is asked
    // all the same, or the keyboard would stay where the desktop left it.
    if (form->windowHandle() && form->windowHandle()->isActive() && QApplication::activeWindow() != form)
        QApplication::setActiveWindow(form);
    form->activateWindow();
}

} // namespace vcl
