// A window on the desktop: shown and hidden, closed through the close
// guard, and what the desktop reports of it.
#include "forms.h"

#include <vcl/controls/dispatch.h>
#include <vcl/desktop/desktop.h>
#include <vcl/platform/windowsystem.h>

#include <QCloseEvent>
#include <QWindow>
#include <utility>

namespace {

// The desktop the forms live on; none for a form built alone, before the
// layer is set up.
vcl::Desktop *desktop()
{
    return Application->desktop();
}

} // namespace

void TForm::Show()
{
    show();
    raise();
    activateWindow();
}

void TForm::Hide()
{
    hideWindow();
}

void TForm::Close()
{
    close();
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    vcl::dispatch(OnCloseQuery, this, canClose);
    return canClose;
}

bool TForm::event(QEvent *event)
{
    // On activation with no control focused, the first one in focus order
    // takes the focus; Qt then keeps it there.
    if (event->type() == QEvent::WindowActivate) {
        if (vcl::Desktop *d = desktop())
            d->formActivated(this);
        if (!focusedControl())
            focusFirst(Qt::ActiveWindowFocusReason);
    }
    return QWidget::event(event);
}

void TForm::showEvent(QShowEvent *event)
{
    // Sent before the window is mapped.
    if (!event->spontaneous()) {
        prepareWindow();
        if (vcl::Desktop *d = desktop())
            d->formShown(this);
    }
    QWidget::showEvent(event);
}

void TForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        if (vcl::Desktop *d = desktop())
            d->formHidden(this);
    QWidget::hideEvent(event);
}

// What the desktop needs to know of the window before it maps it: the
// frame as designed, and the window it belongs to.
void TForm::prepareWindow()
{
    QWindow *owner = desktop() ? desktop()->ownerOf(this) : nullptr;
    vcl::windowSystem().prepareForm(windowHandle(), owner, frame());
    vcl::windowSystem().watchFrameMinimize(windowHandle(), [this] {
        if (vcl::Desktop *d = desktop())
            d->formMinimizedByManager(this);
    });
    // Its exposure tells when the desktop has put it on screen.
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        if (vcl::Desktop *d = desktop())
            d->formOnScreen(this);
        // Once: a window is exposed more than once on its way.
        if (std::exchange(maximizeWhenShown_, false))
            QMetaObject::invokeMethod(this, &TForm::maximize, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        update(); // system colours follow the desktop
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const Qt::WindowStates now = windowState();
        const Qt::WindowStates old = change->oldState();
        const bool minimized = (now & Qt::WindowMinimized) && !(old & Qt::WindowMinimized);
        const bool restored = (old & Qt::WindowMinimized) && !(now & Qt::WindowMinimized);
        if (event->spontaneous()) {
            // The desktop's own changes. Its minimise of a window on screen
            // (a button, a key, a rule) minimises the whole program; a
            // maximise is kept also without a maximise button.
            if (minimized && isVisible() && desktop())
                desktop()->formMinimizedByManager(this);
            else if (restored && isVisible() && desktop())
                desktop()->formRestoredByManager(this);
            if ((now & Qt::WindowMaximized) && !(old & Qt::WindowMaximized))
                maximizedByManager();
            else if (maximized_ && !(now & Qt::WindowMaximized) && (old & Qt::WindowMaximized))
                unmaximized();
        } else if (restored)
            Application->Restore();
        // Coming back counts as an activation, also where the desktop never
        // took the activation away.
        if (restored && isActiveWindow() && !focusedControl())
            focusFirst(Qt::ActiveWindowFocusReason);
    }
    QWidget::changeEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (TForm *main = Application->mainForm(); main != this && desktop() && desktop()->standsForProgram(this)) {
        event->ignore();
        main->Close();
        return;
    }
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    const bool isMain = Application->mainForm() == this;
    TCloseAction action = isMain ? caFree : caHide;
    vcl::dispatch(OnClose, this, action);
    switch (action) {
    case caNone:
        event->ignore();
        return;
    case caMinimize:
        event->ignore();
        Application->Minimize();
        return;
    case caHide:
    case caFree:
        break;
    }
    if (isMain) {
        Application->Terminate();
        event->accept();
    } else {
        event->ignore();
        hideWindow();
    }
}

void TForm::hideWindow()
{
    const bool wasActive = isActiveWindow();
    hide();
    TForm *main = Application->mainForm();
    if (wasActive && main && main != this && main->isVisible())
        main->activateWindow();
}
