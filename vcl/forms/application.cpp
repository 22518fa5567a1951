// The application: its windows, its run, and the program's minimise and
// restore, which the desktop carries out. Starting Qt, the session's end,
// the error box, the title and the guarded Qt application each have a room
// of their own (application_*.cpp, guardedapp.cpp).
#include "application.h"

#include "forms.h"
#include <vcl/controls/dispatch.h>
#include <vcl/desktop/desktop.h>
#include <vcl/platform/desktopfacts.h>

#include <QApplication>

namespace {

TApplication application;

} // namespace

TApplication *Application = &application;

TApplication::TApplication()
{
    // A handler's exception goes to the error box.
    vcl::setExceptionHandler([] { Application->HandleException(); });
}

TApplication::~TApplication()
{
    // The process ends from inside the event loop (Qt's own exit when the
    // display is gone): Qt and the windows are left to the system, as
    // destroying them now would run Qt's code under its own feet.
    if (running_) {
        (void)qt_.release();
        forms_.clear();
    }
}

void TApplication::adopt(TForm *form)
{
    forms_.push_back(form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::formDestroyed(TForm *form)
{
    std::erase(forms_, form);
    if (mainForm_ == form)
        mainForm_ = nullptr;
    if (desktop_)
        desktop_->formDestroyed(form);
}

vcl::Desktop *TApplication::desktop() const
{
    return desktop_;
}

QWindow *TApplication::entryWindow() const
{
    return desktop_ ? desktop_->entryWindow() : nullptr;
}

bool TApplication::minimized() const
{
    return desktop_ && desktop_->minimized();
}

void TApplication::Run()
{
    ensureQt();
    if (mainForm_ && !terminated_) {
        applyShowState(vcl::desktopFacts().startupShowState());
        running_ = true;
        QApplication::exec();
        running_ = false;
    }
    shutDown();
}

void TApplication::shutDown()
{
    destroyForms();
    // Qt goes before the program's static objects do.
    qt_.reset();
}

void TApplication::applyShowState(int showCommand)
{
    if (!mainForm_)
        return;
    if (showCommand == SW_SHOWMAXIMIZED)
        mainForm_->maximize();
    else if (showCommand == SW_SHOWMINNOACTIVE)
        Minimize();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::destroyForms()
{
    if (desktop_)
        desktop_->forget();
    while (!forms_.empty())
        delete forms_.back();
    mainForm_ = nullptr;
    terminated_ = false;
    if (desktop_)
        desktop_->formsGone();
}

// The forms leave the screen, to come back as they were.
void TApplication::Minimize()
{
    if (desktop_)
        desktop_->minimize();
}

void TApplication::Restore()
{
    if (desktop_)
        desktop_->restore();
}
