// The desktop model against a scripted desktop that plays the quirks of the
// real window managers: every close request takes all of the program off the
// screen behind its entry, and the entry brings back exactly the windows
// that were shown, with the keyboard in the one the user was in, however the
// manager's reports come.

#include "fakedesktop.h"
#include "windows.h"

#include <QRandomGenerator>

using namespace testing;

namespace {

enum Quirk {
    RefusesIconify = 1 << 0,
    OffersFocusOnMap = 1 << 1,
    PassesFocusFirst = 1 << 2,
    FocusBeforeRestore = 1 << 3,
    LateReports = 1 << 4,
};

Quirks quirksOf(int bits)
{
    Quirks quirks;
    quirks.refusesIconifyWithoutButton = bits & RefusesIconify;
    quirks.offersFocusOnMap = bits & OffersFocusOnMap;
    quirks.passesFocusBeforeMinimize = bits & PassesFocusFirst;
    quirks.offersFocusBeforeRestore = bits & FocusBeforeRestore;
    quirks.lateReports = bits & LateReports;
    return quirks;
}

// The managers as the model meets them, each by its quirks.
void addManagers()
{
    QTest::addColumn<int>("quirks");
    QTest::newRow("well-behaved") << 0;
    QTest::newRow("icewm: no iconify without a minimise button") << int(RefusesIconify);
    QTest::newRow("openbox: the entry offered the focus at its map") << int(OffersFocusOnMap);
    QTest::newRow("xfwm4: the focus passed on before the minimise") << int(PassesFocusFirst);
    QTest::newRow("the focus offered before the restore is reported") << int(FocusBeforeRestore);
    QTest::newRow("reports late") << int(LateReports);
    QTest::newRow("all of them") << int(RefusesIconify | OffersFocusOnMap | PassesFocusFirst | FocusBeforeRestore |
                                        LateReports);
}

} // namespace

class DesktopModelTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        desktop_.settle();
        destroyWindows();
    }

    void closeGuardTakesAllOffAndTheEntryBringsItBack_data();
    void closeGuardTakesAllOffAndTheEntryBringsItBack();
    void desktopMinimiseOfTheWindowTheUserIsIn_data();
    void desktopMinimiseOfTheWindowTheUserIsIn();
    void quickClosesAndRestores_data();
    void quickClosesAndRestores();
    void startupRuleAppliesAtEveryMap_data();
    void startupRuleAppliesAtEveryMap();
    void entryMinimiseWhileTheFormsAreDrawnIsKept_data();
    void entryMinimiseWhileTheFormsAreDrawnIsKept();
    void randomSteps_data();
    void randomSteps();

private:
    // The windows as main() makes them, on a desktop with these quirks; the
    // question answered and the options window open over it.
    void start(int quirks);
    // The program is off the screen but for its iconic entry.
    bool offScreen() const
    {
        return Application->minimized() && !Form1->isVisible() && !Form2->isVisible() && desktop_.entryShown() &&
               desktop_.entryIconic();
    }
    // The program is on screen with the windows it showed, the entry too.
    bool backOnScreen(bool withOptions) const
    {
        return !Application->minimized() && onScreen(Form1) && onScreen(Form2) == withOptions &&
               desktop_.entryShown() && !desktop_.entryIconic();
    }

    FakeDesktop desktop_;
};

void DesktopModelTest::start(int quirks)
{
    desktop_.reset(quirksOf(quirks));
    createWindows();
    press(Qt::Key_Space);
    Form1->moznosti->click();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    desktop_.settle();
    QTRY_VERIFY(backOnScreen(true));
}

void DesktopModelTest::closeGuardTakesAllOffAndTheEntryBringsItBack_data()
{
    addManagers();
}

void DesktopModelTest::closeGuardTakesAllOffAndTheEntryBringsItBack()
{
    QFETCH(int, quirks);
    start(quirks);
    for (TForm *userIn : {static_cast<TForm *>(Form1), static_cast<TForm *>(Form2)}) {
        userIn->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(userIn));
        Form1->close(); // the desktop's close request
        desktop_.settle();
        QVERIFY(offScreen());
        // The program never asks the manager to iconify a form.
        QCOMPARE(desktop_.refused(), 0);

        desktop_.clickEntry();
        desktop_.settle();
        QTRY_VERIFY(backOnScreen(true));
        QTRY_COMPARE(QApplication::activeWindow(), userIn);
        QCOMPARE(caption(Form1->Label1), u"Děkuji");
        QVERIFY(waits::holdsFor(50, [this] { return backOnScreen(true); }));
    }
}

void DesktopModelTest::desktopMinimiseOfTheWindowTheUserIsIn_data()
{
    addManagers();
}

void DesktopModelTest::desktopMinimiseOfTheWindowTheUserIsIn()
{
    QFETCH(int, quirks);
    start(quirks);
    for (TForm *userIn : {static_cast<TForm *>(Form2), static_cast<TForm *>(Form1)}) {
        desktop_.minimizeForm(userIn);
        desktop_.settle();
        QTRY_VERIFY(offScreen());

        desktop_.clickEntry();
        desktop_.settle();
        QTRY_VERIFY(backOnScreen(true));
        QTRY_COMPARE(QApplication::activeWindow(), userIn);
    }
}

void DesktopModelTest::quickClosesAndRestores_data()
{
    addManagers();
}

// Close requests and clicks on the entry faster than the manager reports:
// each click answers the manager's latest state, and the program ends where
// the last step left it.
void DesktopModelTest::quickClosesAndRestores()
{
    QFETCH(int, quirks);
    start(quirks);
    for (int cycle = 0; cycle < 5; ++cycle) {
        Form1->close();
        desktop_.clickEntry();
    }
    desktop_.settle();
    QTRY_VERIFY(backOnScreen(true));
    QTRY_COMPARE(QApplication::activeWindow(), Form2);

    Form1->close();
    desktop_.clickEntry();
    desktop_.clickEntry(); // minimised again from the entry, before any report
    desktop_.settle();
    QTRY_VERIFY(offScreen());
    desktop_.clickEntry();
    desktop_.settle();
    QTRY_VERIFY(backOnScreen(true));
}

void DesktopModelTest::startupRuleAppliesAtEveryMap_data()
{
    QTest::addColumn<int>("quirks");
    QTest::newRow("openbox") << int(OffersFocusOnMap);
    QTest::newRow("openbox, reports late") << int(OffersFocusOnMap | LateReports);
}

// A rule of the desktop that starts the question window iconic starts the
// program minimised; the entry brings it back for good, though the rule
// minimises the window again as it is mapped, and the entry with it.
void DesktopModelTest::startupRuleAppliesAtEveryMap()
{
    QFETCH(int, quirks);
    Quirks rule = quirksOf(quirks);
    rule.ruleStartsIconic = true;
    desktop_.reset(rule);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    desktop_.settle();
    QTRY_VERIFY(offScreen());
    for (int round = 0; round < 3; ++round) {
        desktop_.clickEntry();
        desktop_.settle();
        QTRY_VERIFY(backOnScreen(false));
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QVERIFY(waits::holdsFor(50, [this] { return backOnScreen(false); }));
        Form1->close();
        desktop_.settle();
        QTRY_VERIFY(offScreen());
    }
}

void DesktopModelTest::entryMinimiseWhileTheFormsAreDrawnIsKept_data()
{
    QTest::addColumn<int>("quirks");
    QTest::addColumn<bool>("session");
    QTest::newRow("no start-up rule") << int(OffersFocusOnMap) << false;
    QTest::newRow("a session's state: iconic at the first map") << int(OffersFocusOnMap) << true;
    QTest::newRow("a session's state, reports late") << int(OffersFocusOnMap | LateReports) << true;
}

// After the start-up phase, and after a start-up rule has ended (a session's
// saved state applies at the first map only), a minimise from the entry
// while a restore's forms are still being drawn is the user's, and it stays.
void DesktopModelTest::entryMinimiseWhileTheFormsAreDrawnIsKept()
{
    QFETCH(int, quirks);
    QFETCH(bool, session);
    Quirks desktop = quirksOf(quirks);
    desktop.sessionStartsIconic = session;
    desktop_.reset(desktop);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    desktop_.settle();
    if (session) {
        QTRY_VERIFY(offScreen());
        desktop_.clickEntry();
        desktop_.settle();
    }
    QTRY_VERIFY(backOnScreen(false));
    for (int round = 0; round < 2; ++round) {
        Form1->close();
        desktop_.settle();
        QTRY_VERIFY(offScreen());

        desktop_.clickEntry();
        desktop_.deliverReports();
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form1->windowHandle()->isExposed());
        desktop_.clickEntry(); // minimised from the entry before the form is drawn
        desktop_.settle();
        QTRY_VERIFY(offScreen());
        QVERIFY(waits::holdsFor(50, [this] { return offScreen(); }));

        desktop_.clickEntry();
        desktop_.settle();
        QTRY_VERIFY(backOnScreen(false));
    }
}

void DesktopModelTest::randomSteps_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 8; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// Random steps of the user and the desktop under a random manager, checked
// against what the user expects after each: which windows are on screen,
// the entry's state, and where the keyboard is.
void DesktopModelTest::randomSteps()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    start(int(random.bounded(1u << 5)));
    bool minimized = false;
    bool options = true;
    QString userIn = QStringLiteral("Form2");
    for (int step = 0; step < 60; ++step) {
        QString what;
        if (minimized) {
            switch (random.bounded(2)) {
            case 0:
                what = QStringLiteral("a click on the entry");
                desktop_.clickEntry();
                minimized = false;
                break;
            default:
                what = QStringLiteral("the question window shown again by a pager");
                Form1->showNormal();
                minimized = false;
                userIn = QStringLiteral("Form1");
                break;
            }
        } else {
            switch (random.bounded(7)) {
            case 0:
                what = QStringLiteral("a close request");
                Form1->close();
                minimized = true;
                break;
            case 1:
                what = QStringLiteral("a click on the entry");
                desktop_.clickEntry();
                minimized = true;
                break;
            case 2:
                userIn = options && random.bounded(2) ? QStringLiteral("Form2") : QStringLiteral("Form1");
                what = QStringLiteral("the desktop minimises ") + userIn;
                desktop_.minimizeForm(formNamed(userIn));
                minimized = true;
                break;
            case 3:
                what = QStringLiteral("a close request and a click on the entry at once");
                Form1->close();
                desktop_.clickEntry();
                break;
            case 4:
                what = QStringLiteral("Možnosti");
                Form1->moznosti->click();
                options = true;
                userIn = QStringLiteral("Form2");
                break;
            case 5:
                if (!options)
                    continue;
                what = QStringLiteral("Storno");
                Form2->Storno->click();
                options = false;
                userIn = QStringLiteral("Form1");
                break;
            default:
                userIn = options && random.bounded(2) ? QStringLiteral("Form2") : QStringLiteral("Form1");
                what = QStringLiteral("the user picks ") + userIn;
                formNamed(userIn)->activateWindow();
                break;
            }
        }
        desktop_.settle();
        const QByteArray where = QStringLiteral("step %1: %2").arg(step).arg(what).toUtf8();
        if (minimized) {
            QTRY_VERIFY2(offScreen(), where);
        } else {
            QTRY_VERIFY2(backOnScreen(options), where);
            QTRY_VERIFY2(QApplication::activeWindow() == formNamed(userIn), where);
        }
    }
}

KVIRDLA_TEST_MAIN(DesktopModelTest)
#include "tst_desktopmodel.moc"
