// The desktop model where each window is on its own (a Wayland session
// without XWayland) against a scripted compositor: every close request, from
// the first one after the start and at any pace, takes all of the program
// off the screen but one minimised window for the dock, never the one the
// user was in; the compositor's restore brings back exactly the windows that
// were shown, with the keyboard where the user left it.

#include "fakecompositor.h"
#include "windows.h"

#include <QRandomGenerator>

using namespace testing;

class CompositorModelTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        compositor_.reset();
        createWindows();
    }
    void cleanup()
    {
        compositor_.settle();
        destroyWindows();
    }

    void firstCloseAfterTheStart();
    void closeAndRestore_data();
    void closeAndRestore();
    void quickCycles();
    void randomSteps_data();
    void randomSteps();

private:
    // Off the screen but for the one window the compositor holds minimised,
    // which is not the one the user was in where there are two.
    bool offScreen(const QString &userIn, bool withOptions) const
    {
        QWindow *kept = compositor_.minimizedWindow();
        const int shown = int(Form1->isVisible()) + int(Form2->isVisible());
        return Application->minimized() && kept && kept->isVisible() && shown == 1 &&
               (!withOptions || kept != formNamed(userIn)->windowHandle());
    }
    bool backOnScreen(bool withOptions) const
    {
        return !Application->minimized() && !compositor_.minimizedWindow() && onScreen(Form1) &&
               onScreen(Form2) == withOptions;
    }

    FakeCompositor compositor_;
};

void CompositorModelTest::firstCloseAfterTheStart()
{
    compositor_.close(Form1);
    compositor_.settle();
    QVERIFY(offScreen(QStringLiteral("Form1"), false));
    compositor_.restore();
    compositor_.settle();
    QTRY_VERIFY(backOnScreen(false));
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
}

void CompositorModelTest::closeAndRestore_data()
{
    QTest::addColumn<QString>("userIn");
    QTest::addColumn<QString>("closed");
    for (const char *in : {"Form1", "Form2"}) {
        for (const char *closed : {"Form1", "Form2"})
            QTest::addRow("in %s, %s closed", in, closed) << in << closed;
    }
}

// A close of the options window hides it, as for any window but the main
// one; a close of the question window minimises the program.
void CompositorModelTest::closeAndRestore()
{
    QFETCH(QString, userIn);
    QFETCH(QString, closed);
    press(Qt::Key_Space);
    Form1->moznosti->click();
    compositor_.settle();
    compositor_.pick(formNamed(userIn));
    QTRY_COMPARE(QApplication::activeWindow(), formNamed(userIn));
    compositor_.close(formNamed(closed));
    compositor_.settle();
    if (closed == u"Form2") {
        QTRY_VERIFY(backOnScreen(false));
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        return;
    }
    QVERIFY(offScreen(userIn, true));
    compositor_.restore();
    compositor_.settle();
    QTRY_VERIFY(backOnScreen(true));
    QTRY_COMPARE(QApplication::activeWindow(), formNamed(userIn));
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
}

// Close requests and restores faster than the program handles them.
void CompositorModelTest::quickCycles()
{
    press(Qt::Key_Space);
    Form1->moznosti->click();
    compositor_.settle();
    for (int cycle = 0; cycle < 5; ++cycle) {
        compositor_.close(Form1);
        compositor_.settle();
        QVERIFY2(offScreen(QStringLiteral("Form2"), true), qPrintable(QString::number(cycle)));
        compositor_.restore();
    }
    compositor_.settle();
    QTRY_VERIFY(backOnScreen(true));
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
}

void CompositorModelTest::randomSteps_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 8; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void CompositorModelTest::randomSteps()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    press(Qt::Key_Space);
    compositor_.settle();
    bool minimized = false;
    bool options = false;
    QString userIn = QStringLiteral("Form1");
    for (int step = 0; step < 60; ++step) {
        QString what;
        if (minimized) {
            what = QStringLiteral("the dock's restore");
            compositor_.restore();
            minimized = false;
        } else {
            switch (random.bounded(5)) {
            case 0:
            case 1:
                what = QStringLiteral("a close request");
                compositor_.close(Form1);
                minimized = true;
                break;
            case 2:
                what = QStringLiteral("Možnosti");
                Form1->moznosti->click();
                options = true;
                userIn = QStringLiteral("Form2");
                break;
            case 3:
                if (!options)
                    continue;
                what = QStringLiteral("the options window closed");
                compositor_.close(Form2);
                options = false;
                userIn = QStringLiteral("Form1");
                break;
            default:
                userIn = options && random.bounded(2) ? QStringLiteral("Form2") : QStringLiteral("Form1");
                what = QStringLiteral("the user picks ") + userIn;
                compositor_.pick(formNamed(userIn));
                break;
            }
        }
        compositor_.settle();
        const QByteArray where = QStringLiteral("step %1: %2").arg(step).arg(what).toUtf8();
        if (minimized) {
            QTRY_VERIFY2(offScreen(userIn, options), where);
        } else {
            QTRY_VERIFY2(backOnScreen(options), where);
            QTRY_VERIFY2(QApplication::activeWindow() == formNamed(userIn), where);
        }
    }
}

KVIRDLA_TEST_MAIN(CompositorModelTest)
#include "tst_compositormodel.moc"
