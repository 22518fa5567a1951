#pragma once

// A scripted compositor for the desktop model where each form is on its own,
// as on Wayland: it reports no minimise, keeps a minimised window for its
// dock and its switcher, and tells the program it is back only by giving one
// of its windows the keyboard. Played on Qt's offscreen platform; the
// session tests prove the same against GNOME Shell and KWin.

#include <vcl/forms/application.h>
#include <vcl/forms/forms.h>
#include <vcl/platform/qtwindowsystem.h>

#include <QCoreApplication>
#include <QEvent>
#include <qpa/qwindowsysteminterface.h>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWindow>

namespace testing {

class FakeCompositor : public QObject, public vcl::QtWindowSystem
{
public:
    FakeCompositor()
    {
        vcl::setWindowSystem(this);
        qApp->installEventFilter(this);
    }
    ~FakeCompositor() override { vcl::setWindowSystem(nullptr); }

    void reset()
    {
        minimized_ = nullptr;
        restored_ = nullptr;
        keyboard_ = nullptr;
    }

    // The window the compositor holds minimised for the program, if any.
    QWindow *minimizedWindow() const { return minimized_; }

    // The compositor's close request to a window: its Alt+F4, its close
    // box, its window menu's Close.
    void close(TForm *form) { QWindowSystemInterface::handleCloseEvent(form->windowHandle()); }

    // The user picks a window (a click, the switcher).
    void pick(TForm *form) { giveKeyboard(form->windowHandle()); }

    // The dock's or the switcher's restore of the minimised window.
    void restore()
    {
        QWindow *window = std::exchange(minimized_, nullptr);
        if (!window)
            return;
        giveKeyboard(window);
        if (restored_)
            QMetaObject::invokeMethod(qApp, std::exchange(restored_, nullptr), Qt::QueuedConnection);
    }

    void settle()
    {
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // What the program asks of the window system.

    bool hasEntryWindow() const override { return false; }

    bool minimizeUntilRestored(QWindow *window, std::function<void()> restored) override
    {
        // The keyboard leaves the program with the window; nothing reports
        // the minimise.
        minimized_ = window;
        restored_ = std::move(restored);
        keyboard_ = nullptr;
        return true;
    }

    bool awaitsRestores() const override { return true; }
    QWindow *focusWindow() const override { return keyboard_; }
    void stopAwaitingRestore() override { restored_ = nullptr; }

protected:
    // The compositor gives the keyboard to the window mapped last, and to a
    // window the program activates while it holds the keyboard (its
    // activation token comes from the focused window).
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *form = dynamic_cast<TForm *>(watched);
        if (!form)
            return false;
        if (event->type() == QEvent::Show && !event->spontaneous())
            giveKeyboard(form->windowHandle());
        else if (event->type() == QEvent::WindowActivate && !giving_ && keyboard_)
            keyboard_ = form->windowHandle();
        return false;
    }

private:
    // The program hears of it a round trip later.
    void giveKeyboard(QWindow *window)
    {
        keyboard_ = window;
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWindow>(window)] {
                if (!window)
                    return;
                const QScopedValueRollback giving(giving_, true);
                QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                    window, Qt::ActiveWindowFocusReason);
            },
            Qt::QueuedConnection);
    }

    QWindow *minimized_ = nullptr;
    QWindow *keyboard_ = nullptr;
    bool giving_ = false;
    std::function<void()> restored_;
};

} // namespace testing
