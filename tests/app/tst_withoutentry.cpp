// The close guard on a desktop where no window can carry the program's
// task-bar entry (a Wayland session without XWayland): each window keeps an
// entry of its own and minimises itself, and the program counts as back on
// screen once the user is in one of its windows again, every time. Run on
// Qt's minimal platform, which, like Wayland, has no room for such a window.

#include "windows.h"

using namespace testing;

namespace {

// The user picks the window in the compositor's dock: it had lost the
// activation when it went, and gets it back.
void userActivates(TForm *form)
{
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(form);
}

} // namespace

class WithoutEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { createWindows(); }
    void cleanup() { destroyWindows(); }

    void noEntryWindow();
    void everyCloseMinimisesAndTheUserBringsItBack_data();
    void everyCloseMinimisesAndTheUserBringsItBack();
    void zavritStillEnds();
    void sessionGoingAheadEndsTheRun();
};

void WithoutEntryTest::noEntryWindow()
{
    QCOMPARE(Application->entryWindow(), nullptr);
    QVERIFY(onScreen(Form1));
}

void WithoutEntryTest::everyCloseMinimisesAndTheUserBringsItBack_data()
{
    QTest::addColumn<bool>("withOptions");
    QTest::addColumn<bool>("byShowing");
    QTest::newRow("question window, activated") << false << false;
    QTest::newRow("question window, shown") << false << true;
    QTest::newRow("both windows, activated") << true << false;
    QTest::newRow("both windows, shown") << true << true;
}

void WithoutEntryTest::everyCloseMinimisesAndTheUserBringsItBack()
{
    QFETCH(bool, withOptions);
    QFETCH(bool, byShowing);
    press(Qt::Key_Space);
    if (withOptions) {
        Form1->moznosti->click();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    }
    for (int round = 0; round < 3; ++round) {
        Form1->Close();
        QVERIFY2(Application->minimized(), qPrintable(QString::number(round)));
        QVERIFY(Form1->isMinimized());
        QCOMPARE(Form2->isMinimized(), withOptions);
        QVERIFY(Form1->isVisible()); // each window keeps its own entry

        if (byShowing)
            Form1->showNormal();
        else
            userActivates(Form1);
        QTRY_VERIFY(!Application->minimized());
        QTRY_VERIFY(onScreen(Form1));
        QCOMPARE(onScreen(Form2), withOptions);
        QCOMPARE(caption(Form1->Label1), u"Děkuji");
    }
}

void WithoutEntryTest::zavritStillEnds()
{
    press(Qt::Key_Space);
    Form1->Close();
    userActivates(Form1);
    QTRY_VERIFY(!Application->minimized());
    Form1->Button1->click();
    QVERIFY(Application->terminated());
}

void WithoutEntryTest::sessionGoingAheadEndsTheRun()
{
    bool ended = false;
    bool minimisedAtQuit = true;
    QTimer::singleShot(0, qApp, [&] {
        QEvent quit(QEvent::Quit); // the session manager's word that the session ends
        QCoreApplication::sendEvent(qApp, &quit);
        ended = Application->terminated();
        minimisedAtQuit = Application->minimized();
        if (!ended)
            Application->Terminate(); // the run would go on for ever
    });
    Application->Run();
    QVERIFY(ended);
    QVERIFY(!minimisedAtQuit);
    QVERIFY(!Form1 && !Form2);
}

KVIRDLA_TEST_MAIN(WithoutEntryTest)
#include "tst_withoutentry.moc"
