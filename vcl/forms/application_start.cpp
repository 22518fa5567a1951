// Starting Qt: the Qt application the program runs on, set up once with
// what every window shares (fonts, icon, the desktop entry's name), the
// session's watch and the desktop.
#include "application.h"
#include "forms.h"

#include "guardedapp.h"
#include "private/application_p.h"
#include <vcl/desktop/desktop.h>
#include <vcl/graphics/font.h>
#include <vcl/graphics/xpm.h>
#include <vcl/platform/program.h>
#include <vcl/platform/windowsystem.h>

#include <exception>
#include <QApplication>
#include <QIcon>

void TApplication::ensureQt()
{
    // The program takes no arguments; Qt gets the program's name only.
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(vcl::programNames().executable), nullptr};
    if (!QApplication::instance()) {
        vcl::prepareWindowSystem();
        qt_ = std::make_unique<vcl::GuardedApplication>(argc, argv);
        vcl::windowSystemStarted();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    if (!session_) {
        session_ = vcl::watchSessionEnd(qApp);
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
        QGuiApplication::setDesktopFileName(QString::fromUtf8(vcl::programNames().applicationId));
        desktop_ = vcl::Desktop::create({
            [this] { return std::vector<QWidget *>(forms_.begin(), forms_.end()); },
            [this] { return static_cast<QWidget *>(mainForm_); },
            [this] {
                if (mainForm_)
                    mainForm_->Close();
            },
        });
        desktop_->setTitle(GetTitle());
    }
}

void TApplication::Initialize()
{
    // No module registers a start-up hook; the call readies the desktop and
    // the run-time's last resort for an error nothing else catches.
    std::set_terminate(vcl::endOnUnhandledError);
    ensureQt();
}
