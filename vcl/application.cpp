#include "application.h"

#include "desktop.h"
#include "desktopfacts.h"
#include "dispatch.h"
#include "font.h"
#include "forms.h"
#include "guardedapp.h"
#include "platform.h"
#include "sysutils.h"
#include "xpm.h"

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
            // A save while the session goes on (X11's checkpoint) ends
            // nothing: the close guard is not asked, and the save succeeds.
            // Asked first, while the question is the one in hand.
            if (!vcl::platform::sessionEnding())
                return;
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
        desktop_ = vcl::Desktop::create();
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
    if (mainForm_ == form)
        mainForm_ = nullptr;
    if (desktop_)
        desktop_->formDestroyed(form);
}

QWindow *TApplication::taskbarWindow() const
{
    return desktop_ ? desktop_->ownerWindow() : nullptr;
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
    if (titleSet_ && title == title_)
        return;
    title_ = title;
    titleSet_ = true;
    if (desktop_)
        desktop_->setTitle(title);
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
