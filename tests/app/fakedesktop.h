#pragma once

// A scripted desktop for the desktop model: the window system below it,
// played on Qt's offscreen platform. It keeps the entry's state as a window
// manager does, answers the program's requests, and delivers its reports as
// the script says: at once, late (held until released), or in another order
// than a well-behaved manager's. Each quirk of a real manager that the model
// answers is an option; the end-to-end suites prove the same quirks against
// the real managers.

#include <vcl/forms/application.h>
#include <vcl/forms/forms.h>
#include <vcl/platform/qtwindowsystem.h>

#include <deque>
#include <functional>
#include <QCoreApplication>
#include <QGuiApplication>
#include <qpa/qwindowsysteminterface.h>
#include <QWindow>
#include <set>
#include <utility>

namespace testing {

struct Quirks
{
    // Refuses to iconify a window whose frame offers no minimise (icewm): the
    // question window's frame offers close only.
    bool refusesIconifyWithoutButton = false;
    // Offers the entry the focus as it maps it (openbox), also while a form
    // has it.
    bool offersFocusOnMap = false;
    // Passes the focus on before it reports a minimise of the window the user
    // was in: first to the entry, then to another form (xfwm4).
    bool passesFocusBeforeMinimize = false;
    // Offers the restored entry the focus before it reports the restore.
    bool offersFocusBeforeRestore = false;
    // Its reports on the entry come late: held until the script releases
    // them, after Qt's own reports on the forms.
    bool lateReports = false;
    // A rule that starts the question window iconic (openbox's
    // per-application "iconic"), applied again at every map of the window,
    // before the window is drawn; the windows it belongs with go with it,
    // the entry first.
    bool ruleStartsIconic = false;
    // A session's saved state that starts the question window iconic, at
    // its first map only (openbox matches a saved window once).
    bool sessionStartsIconic = false;
};

class FakeDesktop : public QObject, public vcl::QtWindowSystem
{
public:
    FakeDesktop()
    {
        vcl::setWindowSystem(this);
        qApp->installEventFilter(this);
    }
    ~FakeDesktop() override { vcl::setWindowSystem(nullptr); }

    // A new run: the manager's state is forgotten, the entry's window kept.
    void reset(const Quirks &quirks)
    {
        quirks_ = quirks;
        held_.clear();
        minimizing_.clear();
        iconic_ = false;
        refused_ = 0;
        sessionApplied_ = false;
    }

    // What the desktop shows of the entry.
    bool entryIconic() const { return iconic_; }
    bool entryShown() const { return entry_ && entry_->isVisible(); }
    // The program's requests to iconify a window the manager refused.
    int refused() const { return refused_; }

    // The user's and the desktop's own steps.

    // The entry's click in the task bar: restores it where it is iconic,
    // minimises the program where it is not.
    void clickEntry()
    {
        if (!entryShown())
            return;
        iconic_ = !iconic_;
        if (!iconic_)
            entryRestored();
        else
            report([this] { minimized_(true); });
    }

    // The desktop's minimise button on a form, clicked by the user, who is
    // in that form as they click.
    void minimizeForm(TForm *form)
    {
        form->activateWindow();
        QCoreApplication::processEvents();
        if (quirks_.passesFocusBeforeMinimize) {
            minimizing_.insert(form->windowHandle());
            report([this] { activated_(); });
            for (TForm *other : Application->forms()) {
                if (other != form && other->isVisible()) {
                    other->activateWindow();
                    break;
                }
            }
        }
        form->windowHandle()->showMinimized();
    }

    // Delivers the reports held back, in the order they were made.
    void release()
    {
        while (!held_.empty()) {
            const std::function<void()> next = held_.front();
            held_.pop_front();
            next();
        }
    }

    // Delivers the manager's reports and the program's answers to them, but
    // not yet Qt's own events from the window system: a window shown is not
    // drawn yet.
    void deliverReports()
    {
        release();
        QCoreApplication::sendPostedEvents();
    }

    // Lets every report and every event on its way arrive.
    void settle()
    {
        for (int round = 0; round < 20; ++round) {
            release();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        minimizing_.clear();
    }

    // What the program asks of the window system.

    bool hasEntryWindow() const override { return true; }

    bool prepareEntryWindow(QWindow *window, std::function<void()> activated,
                            std::function<void(bool)> minimized) override
    {
        entry_ = window;
        activated_ = std::move(activated);
        minimized_ = std::move(minimized);
        return true;
    }

    void showEntryWindow(QWindow *window, bool visible) override
    {
        window->setVisible(visible);
        if (!visible)
            return; // a withdraw is no minimise
        // Mapped minimised, it is iconic from the start.
        iconic_ = window->windowStates() & Qt::WindowMinimized;
        if (iconic_)
            report([this] { minimized_(true); });
        else if (quirks_.offersFocusOnMap)
            report([this] { activated_(); });
    }

    void requestMinimized(QWindow *window, bool minimized) override
    {
        if (window != entry_) {
            if (quirks_.refusesIconifyWithoutButton && minimized)
                ++refused_;
            else
                window->setWindowStates(minimized ? Qt::WindowMinimized : Qt::WindowNoState);
            return;
        }
        if (!entry_->isVisible() || iconic_ == minimized)
            return;
        iconic_ = minimized;
        if (minimized)
            report([this] { minimized_(true); });
        else
            entryRestored();
    }

    bool minimizedByManager(QWindow *window) const override
    {
        if (window == entry_)
            return iconic_;
        return window && (window->windowStates() & Qt::WindowMinimized);
    }

    QWindow *focusWindow() const override { return QGuiApplication::focusWindow(); }

    // The X server refuses the focus for a window the manager is taking off
    // the screen.
    bool passFocus(QWindow *, QWindow *form) override
    {
        return form && form->isVisible() && !minimizing_.count(form) && !(form->windowStates() & Qt::WindowMinimized);
    }

protected:
    // A window the program shows is mapped next: the rule applies. (A
    // window the desktop shows again is no new map.)
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous() || watched != Application->mainForm())
            return false;
        if (quirks_.ruleStartsIconic || (quirks_.sessionStartsIconic && !std::exchange(sessionApplied_, true)))
            applyRule(Application->mainForm());
        return false;
    }

private:
    void applyRule(TForm *form)
    {
        if (entryShown() && !iconic_) {
            iconic_ = true;
            report([this] { minimized_(true); });
        }
        QWindowSystemInterface::handleWindowStateChanged(form->windowHandle(), Qt::WindowMinimized);
    }

    void entryRestored()
    {
        if (quirks_.offersFocusBeforeRestore) {
            report([this] { activated_(); });
            report([this] { minimized_(false); });
        } else {
            report([this] { minimized_(false); });
            report([this] { activated_(); });
        }
    }

    // A report on the entry, in the order of the manager's events.
    void report(std::function<void()> what)
    {
        if (quirks_.lateReports)
            held_.push_back(std::move(what));
        else
            QMetaObject::invokeMethod(qApp, std::move(what), Qt::QueuedConnection);
    }

    Quirks quirks_;
    QWindow *entry_ = nullptr;
    std::function<void()> activated_;
    std::function<void(bool)> minimized_;
    std::deque<std::function<void()>> held_;
    std::set<QWindow *> minimizing_;
    bool iconic_ = false;
    int refused_ = 0;
    bool sessionApplied_ = false;
};

} // namespace testing
