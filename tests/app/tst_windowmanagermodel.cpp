// The platform's X11 code below the desktop model, on an X server of its own
// with a scripted window manager (fakewindowmanager.h): each quirk of a real
// manager that it answers, against the fake that plays it, as the X server
// reports the program's windows.

#include "fakewindowmanager.h"
#include "windows.h"
#include "xserver.h"

#include <algorithm>
#include <memory>

using namespace testing;

class WindowManagerModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formsStayOffTheTaskbar_data();
    void formsStayOffTheTaskbar();
    void entryLeftOutOfTheSwitcherOnScreen();
    void closedBeforeTheEntryMapIsHeard();
    void closeKeepsTheFormsWithoutAMinimise_data();
    void closeKeepsTheFormsWithoutAMinimise();
    void maximisedByARule();
    void entryOfNoSizeAfterAMaximise();
    void restoredBeforeTheIconifyIsShown();
    void ownerNamedBeforeTheMap();

private:
    void start(const ManagerQuirks &quirks);

    std::unique_ptr<FakeWindowManager> manager_;
};

void WindowManagerModelTest::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs an X server without a window manager: run through on_desktop.sh --no-window-manager");
}

void WindowManagerModelTest::cleanup()
{
    destroyWindows();
    manager_.reset();
}

// The fake takes the screen, then the program starts.
void WindowManagerModelTest::start(const ManagerQuirks &quirks)
{
    manager_ = std::make_unique<FakeWindowManager>(quirks);
    QVERIFY2(manager_->managing(), "another window manager holds the screen");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(idOf(Application->entryWindow())), kPatience);
}

void WindowManagerModelTest::formsStayOffTheTaskbar_data()
{
    QTest::addColumn<bool>("late");
    QTest::newRow("states dropped as the window goes (KWin)") << false;
    QTest::newRow("states dropped once it is shown again (openbox)") << true;
}

// A manager drops a withdrawn window's states; the options window, closed
// and opened again, and every window after all went, still have no entry of
// their own: the application window's is the one.
void WindowManagerModelTest::formsStayOffTheTaskbar()
{
    QFETCH(bool, late);
    ManagerQuirks quirks;
    quirks.dropsStatesOnWithdraw = true;
    quirks.dropsStatesLate = late;
    start(quirks);
    const std::vector<xcb_window_t> oneEntry{idOf(Application->entryWindow())};
    for (int round = 0; round < 3; ++round) {
        Form1->moznosti->click();
        QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form2)), kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(taskbarEntries(), oneEntry, kPatience);
        Form2->Storno->click();
        QTRY_VERIFY_WITH_TIMEOUT(!viewable(idOf(Form2)) && wmState(idOf(Form2)) == 0, kPatience);
    }
    // Minimised and back: the entry is withdrawn by no one, the forms are.
    Form1->Close();
    QTRY_COMPARE_WITH_TIMEOUT(wmState(oneEntry.front()), 3u, kPatience);
    activateFromTaskbar(oneEntry.front());
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(taskbarEntries(), oneEntry, kPatience);

    destroyWindows();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(oneEntry.front()), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(taskbarEntries(), oneEntry, kPatience);
}

// KWin: the application window is left out of the switcher while the forms
// are on screen (they are in it), and is in it while it alone stands for
// the minimised program; KWin drops the state as the window is withdrawn,
// and the window has it again when it is shown again.
void WindowManagerModelTest::entryLeftOutOfTheSwitcherOnScreen()
{
    ManagerQuirks quirks;
    quirks.switcherState = true;
    quirks.dropsStatesOnWithdraw = true;
    start(quirks);
    const xcb_window_t entry = idOf(Application->entryWindow());
    const char *skip = "_KDE_NET_WM_STATE_SKIP_SWITCHER";
    QTRY_VERIFY_WITH_TIMEOUT(hasState(entry, skip), kPatience);
    QVERIFY(!hasState(idOf(Form1), skip));
    for (int round = 0; round < 2; ++round) {
        Form1->Close();
        QTRY_VERIFY_WITH_TIMEOUT(wmState(entry) == 3 && !hasState(entry, skip) && !viewable(idOf(Form1)), kPatience);
        activateFromTaskbar(entry);
        QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && hasState(entry, skip), kPatience);
    }
    destroyWindows();
    QTRY_VERIFY_WITH_TIMEOUT(wmState(entry) == 0 && !hasState(entry, skip), kPatience);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(entry) && hasState(entry, skip), kPatience);
}

// A close right after the start: the manager maps the entry and iconifies
// it before the program has heard the map. The program reads WM_STATE as it
// handles the manager's earlier change of it, and reads Iconic; the map
// heard after that belongs to the program's show, and is no restore.
void WindowManagerModelTest::closedBeforeTheEntryMapIsHeard()
{
    manager_ = std::make_unique<FakeWindowManager>(ManagerQuirks{});
    QVERIFY2(manager_->managing(), "another window manager holds the screen");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    // The question window drawn, the program shows the entry from its
    // posted events alone: it handles none of the manager's events after it.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QWindow *entry = Application->entryWindow();
    const QDeadlineTimer deadline(kPatience);
    while (!entry->isVisible() && !deadline.hasExpired())
        QCoreApplication::sendPostedEvents();
    QVERIFY(serverReports([entry] { return shown(idOf(entry)); }));
    Form1->Close();
    QVERIFY(serverReports([entry] { return wmState(idOf(entry)) == 3 && !viewable(idOf(Form1)); }));
    QVERIFY(waits::holdsFor(
        300, [entry] { return Application->minimized() && wmState(idOf(entry)) == 3 && !viewable(idOf(Form1)); }));
}

void WindowManagerModelTest::closeKeepsTheFormsWithoutAMinimise_data()
{
    QTest::addColumn<bool>("options");
    QTest::addColumn<bool>("ofEntry");
    QTest::newRow("the question window's close") << false << false;
    QTest::newRow("the entry's close") << false << true;
    QTest::newRow("the question window's close, the options window open") << true << false;
    QTest::newRow("the entry's close, the options window open") << true << true;
}

// A manager with no minimise (i3): a close request, and the program's own
// minimise, leave the forms on screen, since nothing the manager offers
// would bring them back, and the program is not minimised.
void WindowManagerModelTest::closeKeepsTheFormsWithoutAMinimise()
{
    QFETCH(bool, options);
    QFETCH(bool, ofEntry);
    ManagerQuirks quirks;
    quirks.neverIconifies = true;
    start(quirks);
    const xcb_window_t entry = idOf(Application->entryWindow());
    std::vector<xcb_window_t> forms{idOf(Form1)};
    if (options) {
        Form1->moznosti->click();
        QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form2)), kPatience);
        forms.push_back(idOf(Form2));
    }
    const auto onScreen = [&] {
        return !Application->minimized() && wmState(entry) == 1 &&
               std::all_of(forms.begin(), forms.end(), [](xcb_window_t form) { return shown(form); });
    };
    for (int round = 0; round < 2; ++round) {
        requestClose(ofEntry ? entry : idOf(Form1));
        QVERIFY(waits::holdsFor(150, onScreen));
        Application->Minimize();
        QVERIFY(waits::holdsFor(50, onScreen));
    }
}

// A rule of the desktop's maps the question window maximised, though its
// frame offers no maximise: it fills the work area for as long as the
// desktop holds it so, and the desktop's restore (a pager's) brings back its
// designed size, with no maximise offered again.
void WindowManagerModelTest::maximisedByARule()
{
    ManagerQuirks quirks;
    quirks.maximizedByRule = "Form1";
    start(quirks);
    const xcb_window_t form1 = idOf(Form1);
    const auto filling = [form1] {
        return maximized(form1) && frameOnScreen(form1) == FakeWindowManager::kWorkArea &&
               Form1->geometry() == FakeWindowManager::kWorkArea;
    };
    QTRY_VERIFY_WITH_TIMEOUT(filling(), kPatience);
    QVERIFY(waits::holdsFor(300, filling));
    QVERIFY(!Application->minimized());

    requestStates(form1, 0, "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT");
    QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(form1).size(), QSize(833, 608), kPatience);
    QTRY_VERIFY_WITH_TIMEOUT(!motifOffers(form1, MotifField::Functions, kMaximizeFunction), kPatience);
    QVERIFY(shown(form1));
}

// A pager maximises the entry, which shows nothing: it asks the maximise
// away, and its place with it, before the manager has reported the size
// that went with the state. The manager leaves the size when the maximise
// ends, and the entry is of no size again.
void WindowManagerModelTest::entryOfNoSizeAfterAMaximise()
{
    ManagerQuirks quirks;
    quirks.keepsSizeOnRestore = true;
    start(quirks);
    const xcb_window_t entry = idOf(Application->entryWindow());
    const QRect place = frameOnScreen(entry);
    QCOMPARE(place.size(), QSize(1, 1));
    requestStates(entry, 1, "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT");
    QTRY_COMPARE_WITH_TIMEOUT(manager_->maximizes(), 1, kPatience);
    QTRY_VERIFY_WITH_TIMEOUT(!maximized(entry) && frameOnScreen(entry) == place, kPatience);
    QVERIFY(waits::holdsFor(300, [&] { return !maximized(entry) && frameOnScreen(entry) == place; }));
    QVERIFY(shown(idOf(Form1)));
}

// The user's restore comes before the manager has shown anything of the
// iconify the close asked for (mutter, quick): the entry stays Normal and is
// offered the focus, and the program is back on screen.
void WindowManagerModelTest::restoredBeforeTheIconifyIsShown()
{
    ManagerQuirks quirks;
    quirks.restoresAsItIconifies = true;
    start(quirks);
    for (int round = 0; round < 3; ++round) {
        Form1->Close();
        QTRY_VERIFY_WITH_TIMEOUT(!Application->minimized() && shown(idOf(Form1)), kPatience);
        QVERIFY(waits::holdsFor(100, [] { return !Application->minimized() && shown(idOf(Form1)); }));
    }
}

// Each form names the entry window its owner before the manager hears of its
// map, at the first show and at every restore: a manager that reads the
// owner as it takes the window on takes it on owned, and reads it no more
// (fluxbox, tint2's active task).
void WindowManagerModelTest::ownerNamedBeforeTheMap()
{
    start({});
    const xcb_window_t entry = idOf(Application->entryWindow());
    QCOMPARE(manager_->ownerAtMap(idOf(Form1)), entry);
    Form1->moznosti->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form2)), kPatience);
    QCOMPARE(manager_->ownerAtMap(idOf(Form2)), entry);
    for (int round = 0; round < 2; ++round) {
        Form1->Close();
        QTRY_VERIFY_WITH_TIMEOUT(wmState(entry) == 3 && !viewable(idOf(Form1)) && !viewable(idOf(Form2)), kPatience);
        activateFromTaskbar(entry);
        QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(idOf(Form2)), kPatience);
        QCOMPARE(manager_->ownerAtMap(idOf(Form1)), entry);
        QCOMPARE(manager_->ownerAtMap(idOf(Form2)), entry);
    }
}

KVIRDLA_TEST_MAIN(WindowManagerModelTest)
#include "tst_windowmanagermodel.moc"
