#include "application.h"

#include "appwindow.h"
#include "desktopfacts.h"
#include "forms.h"
#include "graphics.h"
#include "guardedapp.h"
#include "platform.h"
#include "sysutils.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSessionManager>

namespace {

// The desktop's question before the session ends asks the close guard.
class SessionWatch : public QObject
{
public:
    explicit SessionWatch(QApplication *app) : QObject(app)
    {
        connect(app, &QGuiApplication::commitDataRequest, this, [](QSessionManager &manager) {
            // The session manager lets the program refuse only while it may
            // talk to the user; a forced end is not asked.
            if (!manager.allowsInteraction())
                return;
            const bool allowed = Application->queryEndSession();
            manager.release();
            if (!allowed)
                manager.cancel();
        });
    }
};

// The classic error text: a "." is added where the last character sorts
// after it.
QString errorText(const std::exception &error)
{
    const auto *classic = dynamic_cast<const Exception *>(&error);
    QString text = classic ? classic->Message : QString::fromUtf8(error.what());
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

void showErrorBox(const QString &title, const QString &text)
{
    // Over the window the user was in, which has the activation back after.
    const QPointer<QWidget> active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, active);
    box.exec();
    if (active && active->isVisible())
        active->activateWindow();
}

// An error that escapes the program's own code, such as a window that cannot
// be created at start, ends the process as the classic run-time does: the
// error box titled "Application Error", then exit code 1.
[[noreturn]] void endOnUnhandledError()
{
    try {
        if (const std::exception_ptr error = std::current_exception())
            std::rethrow_exception(error);
    } catch (const std::exception &error) {
        if (QApplication::instance())
            showErrorBox(QStringLiteral("Application Error"), errorText(error));
    } catch (...) {
        if (QApplication::instance())
            showErrorBox(QStringLiteral("Application Error"), QStringLiteral("Unknown error."));
    }
    Application->shutDown();
    std::exit(1);
}

void reportToApplication()
{
    Application->HandleException();
}

TApplication application;

} // namespace

bool vcl::GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        vcl::handleException();
        return false;
    }
}

bool vcl::GuardedApplication::event(QEvent *event)
{
    if (event->type() == QEvent::Quit) {
        Application->endSession();
        return true;
    }
    return QApplication::event(event);
}

TApplication *Application = &application;

TApplication::TApplication()
{
    vcl::setExceptionHandler(reportToApplication);
}

TApplication::~TApplication()
{
    // The process ends from inside the event loop (Qt's own exit when the
    // display is gone): Qt and the windows are left to the system, as
    // destroying them now would run Qt's code under its own feet.
    if (running_) {
        (void)qt_.release();
        forms_.clear();
        minimizedForms_.clear();
    }
}

void TApplication::ensureQt()
{
    // The program takes no arguments; Qt gets the program's name only.
    static int argc = 1;
    static char name[] = "kvirdla";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        vcl::platform::prepare();
        qt_ = std::make_unique<vcl::GuardedApplication>(argc, argv);
        vcl::platform::started();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    if (!session_) {
        session_ = new SessionWatch(qApp);
        vcl::installFaceSubstitutes();
        // The desktop's window font, which every window and control has
        // until its description gives it another. Qt's own default would be
        // one more face to load at start (a line edit lays out its text in
        // it before it takes its window's font).
        QApplication::setFont(TFont().toQFont());
        // The executable's icon, where it carries one.
        QApplication::setWindowIcon(QIcon(vcl::readXpm(QStringLiteral(":/MAINICON"))));
        // The desktop entry's name, by which a Wayland compositor or a task
        // bar matches the windows to the entry and its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("cz.kvirdla.kvirdla"));
        // Where the desktop cannot show it, each window keeps its own entry.
        if (vcl::platform::hasTaskbarWindow()) {
            window_ = new vcl::ApplicationWindow;
            static_cast<QObject *>(window_)->setParent(qApp);
            window_->setTitle(Title);
        } else
            vcl::platform::watchRestores();
    }
}

void TApplication::Initialize()
{
    // No module registers a start-up hook; the call readies the desktop and
    // the run-time's last resort for an error nothing else catches.
    std::set_terminate(endOnUnhandledError);
    ensureQt();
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
    std::erase(minimizedForms_, form);
    std::erase(comingBack_, form);
    if (mainForm_ == form)
        mainForm_ = nullptr;
    if (lastActive_ == form)
        lastActive_ = nullptr;
    if (standIn_ == form)
        standIn_ = nullptr;
    formHidden(form);
}

QWindow *TApplication::taskbarWindow() const
{
    return window_;
}

void TApplication::showTaskbarWindow(bool visible)
{
    if (window_ && window_->isVisible() != visible)
        vcl::platform::showApplicationWindow(window_, visible);
}

void TApplication::formShown(TForm *form)
{
    if (switching_)
        return;
    // A window shown while the program is minimised brings it back, with
    // the others that were on screen.
    if (minimized_) {
        std::erase(minimizedForms_, form);
        lastActive_ = form;
        Restore();
    }
}

void TApplication::formHidden(TForm *form)
{
    if (switching_ || minimized_ || !window_)
        return;
    for (TForm *other : forms_) {
        if (other != form && other->isVisible())
            return;
    }
    showTaskbarWindow(false);
}

void TApplication::formActivated(TForm *form)
{
    // Once the program is minimised, an activation is the desktop passing
    // the focus on as the windows left, not the user's choice.
    if (minimized_ && window_)
        return;
    lastActive_ = form;
    std::erase(comingBack_, form);
    // Where no entry reports the state, a window the user is in again is
    // the program back on screen; where the desktop reports no minimise at
    // all, its restore is told apart from late activations by the platform.
    if (minimized_ && !window_ && !switching_ && !standIn_)
        Restore();
}

void TApplication::activateLastForm()
{
    if (minimized_)
        return;
    TForm *form = lastActive_ && lastActive_->isVisible() ? lastActive_ : mainForm_;
    if (!form || !form->isVisible())
        return;
    // A desktop that never took the activation away (the offscreen one)
    // still reports the window active after it was hidden, and Qt then
    // sends no activation when it is shown again.
    if (form->windowHandle() && form->windowHandle()->isActive() && QApplication::activeWindow() != form)
        QApplication::setActiveWindow(form);
    else
        form->activateWindow();
}

void TApplication::entryActivated()
{
    // While minimised, this is the desktop passing the focus on as the
    // windows leave; the entry's restore is reported as a state. A form
    // that holds the keyboard by the time the offer is handled keeps it:
    // the offer is older than the user's latest choice (a desktop offers
    // the entry the focus as it is mapped at start).
    for (TForm *form : forms_) {
        if (form->isVisible() && form->windowHandle() && vcl::platform::holdsFocus(form->windowHandle()))
            return;
    }
    activateLastForm();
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

bool TApplication::queryEndSession()
{
    for (TForm *form : forms_) {
        if (!form->CloseQuery())
            return false;
    }
    return true;
}

void TApplication::endSession()
{
    Terminate();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::destroyForms()
{
    minimized_ = false;
    minimizedForms_.clear();
    standIn_ = nullptr;
    vcl::platform::stopAwaitingRestore();
    while (!forms_.empty())
        delete forms_.back();
    mainForm_ = nullptr;
    terminated_ = false;
    // The entry is gone with the windows, not left minimised.
    if (window_) {
        window_->setWindowStates(Qt::WindowNoState);
        vcl::platform::showApplicationWindow(window_, false);
    }
}

// The forms leave the screen, to come back as they were.
void TApplication::Minimize()
{
    if (minimized_)
        return;
    hideForms();
    if (!window_)
        return;
    if (window_->isVisible()) {
        vcl::platform::requestMinimized(window_, true);
    } else {
        // Mapped minimised: a desktop takes no request for a window it does
        // not manage yet.
        window_->setWindowStates(Qt::WindowMinimized);
        vcl::platform::showApplicationWindow(window_, true);
    }
}

void TApplication::Restore()
{
    if (!minimized_)
        return;
    if (window_ && window_->isVisible())
        vcl::platform::requestMinimized(window_, false);
    if (standIn_) {
        // No request brings a window back on Wayland: mapped anew, it is.
        vcl::platform::stopAwaitingRestore();
        switching_ = true;
        std::exchange(standIn_, nullptr)->hide();
        switching_ = false;
    }
    showForms();
}

// The desktop brought back the window that stood for the program: the
// others follow, and the one the user was in, shown last, takes the
// keyboard (a compositor gives it to the window it maps last).
void TApplication::restoredByDesktop()
{
    if (!minimized_ || !standIn_)
        return;
    standIn_ = nullptr;
    showForms(false);
}

void TApplication::formMinimizedByDesktop(TForm *form)
{
    // A desktop rule that starts the window minimised applies again as a
    // restore brings it back, before the window had the activation: the
    // user never was in it, and it stays.
    if (comingBack(form)) {
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        return;
    }
    // A desktop that minimises the window the user is in passes the
    // activation to another form before the program hears of the minimise.
    // Unless the desktop holds that other form minimised too, the window it
    // minimised is the one the user was in.
    if (form != lastActive_ && lastActive_ && lastActive_->windowHandle() &&
        !vcl::platform::minimizedByDesktop(lastActive_->windowHandle()))
        lastActive_ = form;
    Minimize();
}

// The desktop's report on the entry only moves the forms: it asks the
// desktop for nothing, so a late report cannot start a round of requests.
void TApplication::desktopMinimized(bool minimized)
{
    if (minimized == minimized_)
        return;
    if (!minimized) {
        showForms();
        return;
    }
    // A desktop that minimises a window with the windows it belongs with
    // takes the entry along when its start-up rule applies again to a form
    // the restore brings back: the entry is asked back, the forms stay.
    if (!comingBack_.empty()) {
        vcl::platform::requestMinimized(window_, false);
        return;
    }
    hideForms();
}

bool TApplication::comingBack(TForm *form) const
{
    return std::find(comingBack_.begin(), comingBack_.end(), form) != comingBack_.end();
}

void TApplication::formOnScreen(TForm *form)
{
    std::erase(comingBack_, form);
    // The entry follows the first window onto the screen, once it is drawn
    // there: the desktop's taking the entry on does not hold up either.
    if (!minimized_ && window_ && !window_->isVisible())
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                if (!minimized_ && std::any_of(forms_.begin(), forms_.end(), [](TForm *f) { return f->isVisible(); }))
                    showTaskbarWindow(true);
            },
            Qt::QueuedConnection);
}

void TApplication::hideForms()
{
    minimized_ = true;
    minimizedForms_.clear();
    comingBack_.clear();
    switching_ = true;
    for (TForm *form : forms_) {
        if (form->isVisible())
            minimizedForms_.push_back(form);
    }
    if (window_) {
        for (TForm *form : minimizedForms_)
            form->hide();
    } else if (!minimizeToStandIn()) {
        // Without an entry the windows themselves go to the task bar.
        for (TForm *form : minimizedForms_)
            form->setWindowState(form->windowState() | Qt::WindowMinimized);
    }
    switching_ = false;
}

// Where the desktop reports no minimise (Wayland), one window stays behind,
// minimised, to stand for the program in the dock and the switcher, and the
// others leave the screen. It is not the window the user was in, which
// comes back last so as to take the keyboard.
bool TApplication::minimizeToStandIn()
{
    if (minimizedForms_.empty() || !vcl::platform::awaitsRestores())
        return false;
    // The compositor's word on the keyboard, ahead of Qt's activations.
    for (TForm *form : minimizedForms_) {
        if (form->windowHandle() && form->windowHandle() == vcl::platform::keyboardWindow())
            lastActive_ = form;
    }
    auto other =
        std::find_if(minimizedForms_.begin(), minimizedForms_.end(), [this](TForm *f) { return f != lastActive_; });
    TForm *standIn = other != minimizedForms_.end() ? *other : minimizedForms_.front();
    vcl::platform::minimizeUntilRestored(standIn->windowHandle(), [this] { restoredByDesktop(); });
    standIn_ = standIn;
    for (TForm *form : minimizedForms_) {
        if (form != standIn)
            form->hide();
    }
    return true;
}

bool TApplication::standsIn(const TForm *form) const
{
    return minimized_ && standIn_ == form;
}

void TApplication::showForms(bool activate)
{
    minimized_ = false;
    std::vector<TForm *> forms = std::exchange(minimizedForms_, {});
    // The window the user was in comes last, on top of the others.
    std::stable_partition(forms.begin(), forms.end(), [this](TForm *form) { return form != lastActive_; });
    comingBack_ = forms;
    switching_ = true;
    for (TForm *form : forms) {
        // A window the desktop minimised comes back as it was before.
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        form->show();
    }
    switching_ = false;
    if (activate)
        activateLastForm();
}

QString TApplication::GetTitle() const
{
    if (titleSet_)
        return title_;
    // The executable's name up to its first ".", letters after the first in
    // lower case.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("kvirdla");
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::SetTitle(const QString &title)
{
    title_ = title;
    titleSet_ = true;
    if (window_)
        window_->setTitle(title);
}

void TApplication::HandleException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(QStringLiteral("Unknown error")));
    }
}

void TApplication::ShowException(const std::exception &error)
{
    showErrorBox(Title, errorText(error));
}
