// The program on a real X desktop (Xvfb with openbox): where its windows
// stand, its one task-bar entry, minimising and restoring from that entry,
// and the start-up states a desktop gives through its window rules.

#include "windows.h"
#include "xserver.h"

#include <algorithm>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

using namespace testing;

namespace {

// Counts the times a window leaves the screen while it lives.
class HideCounter : public QObject
{
public:
    HideCounter(QWidget *window, int *count) : window_(window), count_(count) { window->installEventFilter(this); }
    ~HideCounter() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++*count_;
        return false;
    }

private:
    QPointer<QWidget> window_;
    int *count_;
};

// Counts the desktop's reports, as the program hears them, that a window is
// maximised.
class MaximiseReports : public QObject
{
public:
    explicit MaximiseReports(QWidget *form) : window_(form->windowHandle()) { window_->installEventFilter(this); }
    ~MaximiseReports() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
            (window_->windowStates() & Qt::WindowMaximized))
            ++count_;
        return false;
    }

private:
    QPointer<QWindow> window_;
    int count_ = 0;
};

QByteArray rule()
{
    return qgetenv("DESKTOP_RULE");
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { destroyWindows(); }

    void windowsAtTheirDesignedPlaces();
    void oneTaskbarEntry();
    void minimiseAndRestoreFromTheEntry();
    void shownAgainAfterAllWindowsWent();
    void startedMaximised();
    void startedMinimisedByTheDesktop();
    void startedMaximisedByTheDesktop();
    void closeOfTheMinimisedEntryThenRestore();
    void closedBeforeTheEntryIsShown();
};

void DesktopTest::init()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs an X desktop: run through on_desktop.sh");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    if (rule().isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)), kPatience);
}

void DesktopTest::windowsAtTheirDesignedPlaces()
{
    if (!rule().isEmpty())
        QSKIP("plain desktop only");
    QTRY_COMPARE_WITH_TIMEOUT(Form1->frameGeometry().topLeft(), QPoint(326, 237), kPatience);
    QCOMPARE(Form1->size(), QSize(833, 608));
    Form1->moznosti->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form2)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(Form2->frameGeometry().topLeft(), QPoint(533, 412), kPatience);
    QVERIFY(Form1->frameGeometry().contains(Form2->frameGeometry()));
    // The program's own activation of the new window has arrived, and the
    // program has heard of it (its request went out before that).
    QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == idOf(Form2) && QApplication::activeWindow() == Form2, kPatience);
    // The options window belongs to the entry by now; a desktop stacks a
    // window again as it learns its owner.
    QTRY_VERIFY_WITH_TIMEOUT(ownedByEntry(Form2), kPatience);

    // Not kept above: the question window, activated from the desktop (a
    // click on it or its entry in a window list), comes to the front. An
    // offer of the focus to the entry that was still on its way (made as
    // the entry was mapped) passes nothing on over that choice.
    offerFocus(idOf(Application->entryWindow()));
    activateFromTaskbar(idOf(Form1));
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            const auto stacking = windowProperty(rootWindow(), "_NET_CLIENT_LIST_STACKING"); // bottom to top
            const auto one = std::find(stacking.begin(), stacking.end(), idOf(Form1));
            const auto two = std::find(stacking.begin(), stacking.end(), idOf(Form2));
            return one != stacking.end() && two != stacking.end() && one > two;
        }(),
        kPatience);
}

void DesktopTest::oneTaskbarEntry()
{
    if (!rule().isEmpty())
        QSKIP("plain desktop only");
    Form1->moznosti->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form2)), kPatience);
    QWindow *entry = Application->entryWindow();
    QVERIFY(entry);
    QTRY_VERIFY_WITH_TIMEOUT(skipsTaskbar(idOf(Form1)) && skipsTaskbar(idOf(Form2)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(taskbarEntries(), std::vector<xcb_window_t>{idOf(entry)}, kPatience);
    QCOMPARE(entry->title(), QString(Application->Title));
    QCOMPARE(entry->size(), QSize(1, 1));
}

void DesktopTest::minimiseAndRestoreFromTheEntry()
{
    if (!rule().isEmpty())
        QSKIP("plain desktop only");
    Form1->ano->click();
    Form1->moznosti->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form2)), kPatience);
    // The user is in the options window once the desktop says so.
    QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == idOf(Form2) && QApplication::activeWindow() == Form2, kPatience);
    // The options window belongs to the entry by now; a desktop stacks a
    // window again as it learns its owner.
    QTRY_VERIFY_WITH_TIMEOUT(ownedByEntry(Form2), kPatience);
    QWindow *entry = Application->entryWindow();

    Form1->Close(); // refused: the program leaves the screen
    QTRY_VERIFY_WITH_TIMEOUT(!viewable(idOf(Form1)) && !viewable(idOf(Form2)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(wmState(idOf(entry)), 3u, kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(taskbarEntries(), std::vector<xcb_window_t>{idOf(entry)}, kPatience); // the entry stays

    // The entry clicked in the task bar: both come back, as they were.
    activateFromTaskbar(idOf(entry));
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(idOf(Form2)) && shown(idOf(entry)), kPatience);
    QTRY_VERIFY_WITH_TIMEOUT(!Application->minimized(), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), idOf(Form2), kPatience); // the window the user was in
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
    QTRY_COMPARE_WITH_TIMEOUT(Form1->frameGeometry().topLeft(), QPoint(326, 237), kPatience);

    // And once more, the close coming from the entry itself.
    entry->close();
    QTRY_VERIFY_WITH_TIMEOUT(!viewable(idOf(Form1)) && !viewable(idOf(Form2)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(wmState(idOf(entry)), 3u, kPatience);
    activateFromTaskbar(idOf(entry));
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(idOf(Form2)) && shown(idOf(entry)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), idOf(Form2), kPatience);
}

// Windows shown again straight after the program's last window went: the
// desktop's report of the entry leaving goes with that withdraw, and is no
// minimise of the new windows.
void DesktopTest::shownAgainAfterAllWindowsWent()
{
    if (!rule().isEmpty())
        QSKIP("plain desktop only");
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Application->entryWindow())), kPatience);
    for (int round = 0; round < 3; ++round) {
        destroyWindows();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        int hidden = 0;
        HideCounter counter(Form1, &hidden);
        QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(idOf(Application->entryWindow())), kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), idOf(Form1), kPatience);
        QVERIFY(!Application->minimized());
        QCOMPARE(hidden, 0);
    }
}

// Started maximised: the desktop holds the question window maximised over
// the work area, though its frame has no maximise button; once the desktop
// restores it, the frame offers no maximise again.
void DesktopTest::startedMaximised()
{
    if (!rule().isEmpty())
        QSKIP("plain desktop only");
    destroyWindows();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    const MaximiseReports reports(Form1);
    Application->applyShowState(SW_SHOWMAXIMIZED);
    const xcb_window_t form1 = idOf(Form1);
    QTRY_VERIFY_WITH_TIMEOUT(shown(form1) && maximized(form1), kPatience);
    // The manager may put the frame's borders past the screen's edges.
    QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(form1) & Form1->screen()->geometry(), Form1->screen()->availableGeometry(),
                              kPatience);
    QVERIFY(!motifOffers(form1, MotifField::Decorations, kMaximizeButton));
    QVERIFY(!Application->minimized());

    // The program has heard the maximise before the desktop undoes it, as
    // it has when a person does: Qt reads a window's states as it handles
    // the desktop's report, and a maximise undone before that is no change
    // to it at all.
    QTRY_VERIFY_WITH_TIMEOUT(reports.count() > 0, kPatience);
    requestStates(form1, 0, "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT");
    QTRY_VERIFY_WITH_TIMEOUT(!hasState(form1, "_NET_WM_STATE_MAXIMIZED_HORZ"), kPatience);
    QTRY_VERIFY_WITH_TIMEOUT(!motifOffers(form1, MotifField::Functions, kMaximizeFunction), kPatience);
    QVERIFY(shown(form1));
}

// openbox's rule maps the question window maximised, though its frame offers
// no maximise: it fills the work area while the desktop holds it so, and the
// desktop's restore (a pager's) brings back its designed size, with no
// maximise offered again.
void DesktopTest::startedMaximisedByTheDesktop()
{
    if (rule() != "maximised")
        QSKIP("needs the desktop rule that starts the question window maximised");
    const xcb_window_t form1 = idOf(Form1);
    // The manager may put the frame's borders past the screen's edges.
    const auto filling = [form1] {
        return maximized(form1) &&
               (frameOnScreen(form1) & Form1->screen()->geometry()) == Form1->screen()->availableGeometry();
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown(form1) && filling(), kPatience);
    QVERIFY(waits::holdsFor(300, filling));
    QVERIFY(!Application->minimized());

    requestStates(form1, 0, "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT");
    QTRY_COMPARE_WITH_TIMEOUT(Form1->size(), QSize(833, 608), kPatience);
    QTRY_VERIFY_WITH_TIMEOUT(!motifOffers(form1, MotifField::Functions, kMaximizeFunction), kPatience);
    QVERIFY(shown(form1));
}

void DesktopTest::startedMinimisedByTheDesktop()
{
    if (rule() != "minimised")
        QSKIP("needs the desktop rule that starts the program minimised");
    QTRY_VERIFY_WITH_TIMEOUT(Application->minimized(), kPatience);
    QTRY_VERIFY_WITH_TIMEOUT(!viewable(idOf(Form1)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(wmState(idOf(Application->entryWindow())), 3u, kPatience);
    // The entry brings the question window back, and the program stays,
    // also after a close request: the rule applies again at every map.
    for (int round = 0; round < 3; ++round) {
        activateFromTaskbar(idOf(Application->entryWindow()));
        QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(idOf(Application->entryWindow())), kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(!Application->minimized(), kPatience);
        QVERIFY(waits::holdsFor(200, [] { return !Application->minimized() && shown(idOf(Form1)); }));
        QVERIFY(!Form2->isVisible());
        Form1->close();
        QTRY_VERIFY_WITH_TIMEOUT(Application->minimized() && !viewable(idOf(Form1)), kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(wmState(idOf(Application->entryWindow())), 3u, kPatience);
    }
}

// A close of the minimised entry, and the entry clicked straight after: the
// close finds the program minimised and changes nothing, though both reach
// the program together.
void DesktopTest::closeOfTheMinimisedEntryThenRestore()
{
    if (!rule().isEmpty())
        QSKIP("plain desktop only");
    Form1->moznosti->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form2)), kPatience);
    QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == idOf(Form2) && QApplication::activeWindow() == Form2, kPatience);
    QWindow *entry = Application->entryWindow();
    entry->close();
    QTRY_COMPARE_WITH_TIMEOUT(wmState(idOf(entry)), 3u, kPatience);
    requestClose(idOf(entry));
    activateFromTaskbar(idOf(entry));
    QDeadlineTimer deadline(kPatience);
    while (!viewable(idOf(entry)) && !deadline.hasExpired()) {
        // The program hears of neither before the desktop has restored it.
    }
    QVERIFY2(viewable(idOf(entry)), "the desktop did not restore the entry while the program was kept from its events");
    QVERIFY(Application->minimized()); // nor has the program heard either
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(idOf(Form2)) && shown(idOf(entry)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), idOf(Form2), kPatience);
    QVERIFY(!Application->minimized());
}

// A close as the program starts, before its entry is on the task bar: the
// entry comes minimised, nothing is left on screen, and the entry brings the
// question window back, and with it the keyboard.
void DesktopTest::closedBeforeTheEntryIsShown()
{
    if (!rule().isEmpty())
        QSKIP("plain desktop only");
    // The entry is one window for the program's life. The one init() showed
    // is withdrawn before the program has heard the manager map it: that
    // map, heard late, belongs to the show the withdraw ended.
    QWindow *entry = Application->entryWindow();
    QVERIFY(QTest::qWaitFor([&] { return entry->isVisible(); }, kPatience));
    QVERIFY(serverReports([&] { return shown(idOf(entry)); }));
    destroyWindows();
    QTRY_VERIFY_WITH_TIMEOUT(!viewable(idOf(entry)) && wmState(idOf(entry)) == 0, kPatience);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    int hidden = 0;
    HideCounter counter(Form1, &hidden);
    // The question window is on screen, and the program, whose event loop
    // has had no turn, has not shown the entry that follows it.
    QVERIFY(serverReports([] { return shown(idOf(Form1)); }));
    QVERIFY(!entry->isVisible());
    Form1->Close();
    QTRY_VERIFY_WITH_TIMEOUT(Application->minimized() && !viewable(idOf(Form1)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(wmState(idOf(entry)), 3u, kPatience);
    QVERIFY(waits::holdsFor(200, [&] { return !viewable(idOf(Form1)) && wmState(idOf(entry)) == 3; }));
    QCOMPARE(hidden, 1); // the close took it off, and nothing brought it back since
    activateFromTaskbar(idOf(entry));
    QTRY_VERIFY_WITH_TIMEOUT(shown(idOf(Form1)) && shown(idOf(entry)), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), idOf(Form1), kPatience);
    QVERIFY(!Application->minimized());
}

KVIRDLA_TEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
