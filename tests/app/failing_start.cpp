// The program as main() builds it, on a desktop with no timer left: linked
// with src/main.cpp into an executable of its own. It prints what the error
// box shows, closes it, and says at the end what the references hold.

#include "../../src/Unit1.h"
#include "../../src/Unit2.h"

#include <vcl/testing/testing.h>

#include <cstdio>
#include <cstdlib>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

void report()
{
    std::printf("Form1: %s\nForm2: %s\n", Form1 ? "set" : "null", Form2 ? "set" : "null");
    std::fflush(stdout);
}

void watchForTheBox()
{
    auto *watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        std::printf("title: %s\ntext: %s\nicon: %s\nbuttons: %s\n", qPrintable(box->windowTitle()),
                    qPrintable(box->text()), box->icon() == QMessageBox::Critical ? "stop" : "other",
                    box->standardButtons() == QMessageBox::Ok ? "OK" : "other");
        std::fflush(stdout);
        box->button(QMessageBox::Ok)->click();
    });
    watch->start(20);
}

const bool prepared = [] {
    vcl::testing::setTimersLeft(0);
    std::atexit(report);
    return true;
}();

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheBox)
