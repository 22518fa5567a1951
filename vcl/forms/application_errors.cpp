// The error box: a handler's exception shown as the classic desktop shows
// it, and the run-time's last resort for an error nothing else catches.
#include "application.h"
#include "private/application_p.h"
#include <vcl/description/sysutils.h>

#include <cstdlib>
#include <exception>
#include <QApplication>
#include <QMessageBox>

namespace {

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

} // namespace

// An error that escapes the program's own code, such as a window that cannot
// be created at start, ends the process as the classic run-time does.
void vcl::endOnUnhandledError()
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
