// The program's windows on a desktop of two monitors: each window's place is
// measured from the primary monitor's corner and fitted at its scale, every
// window stands on the primary, the task-bar entry too, and stays there when
// it is shown again or back from a maximise. Registered once per layout of
// monitors (monitors/*.json, a screen configuration of Qt's offscreen
// platform, named by KVIRDLA_MONITORS); without one, on the one screen.

#include "windows.h"

#include <QScreen>
#include <QWindow>

using namespace testing;

namespace {

struct Layout
{
    const char *name;
    int screens;
    QPoint corner; // the primary's, in Qt's device-independent pixels
    qreal ratio;   // the primary's scale
};

// The primary is the first screen of each configuration (Qt's offscreen
// platform orders them by name), the other one beside it as the names say.
constexpr Layout layouts[] = {
    {"single", 1, {0, 0}, 1.0},
    {"right", 2, {1920, 0}, 1.0},
    {"left", 2, {0, 0}, 1.0},
    {"below", 2, {0, 1080}, 1.0},
    // At 2 x (3840 x 2160) beside a monitor at 1 x.
    {"scaled", 2, {1920, 0}, 2.0},
};

const Layout &layout()
{
    const QByteArray name = qgetenv("KVIRDLA_MONITORS");
    for (const Layout &l : layouts) {
        if (name == l.name || (name.isEmpty() && l.screens == 1))
            return l;
    }
    qFatal("KVIRDLA_MONITORS names no layout: %s", name.constData());
}

QScreen *primary()
{
    return QGuiApplication::primaryScreen();
}

// Where a window designed at `designed` stands: the primary's corner and the
// designed place in the primary's own pixels.
QPoint placeOf(QPoint designed)
{
    const qreal ratio = layout().ratio;
    return layout().corner + QPoint(qRound(designed.x() / ratio), qRound(designed.y() / ratio));
}

const QPoint form1Designed(326, 237);
const QPoint form2Designed(533, 412);

} // namespace

class PrimaryMonitorTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { createWindows(); }
    void cleanup() { destroyWindows(); }

    void monitorsAsConfigured();
    void windowsAndEntryOnThePrimary();
    void placeReadAndSetFromThePrimarysCorner();
    void samePlaceWhenShownAgain();
    void backFromAMaximise();

private:
    void verifyPlaced(TForm *form, QPoint designed);
};

void PrimaryMonitorTest::verifyPlaced(TForm *form, QPoint designed)
{
    QCOMPARE(form->frameGeometry().topLeft(), placeOf(designed));
    QCOMPARE(form->screen(), primary());
    QVERIFY(primary()->geometry().contains(form->frameGeometry()));
    if (layout().ratio == 1.0) {
        QCOMPARE(int(form->Left), designed.x());
        QCOMPARE(int(form->Top), designed.y());
    }
}

// Else the test would prove nothing.
void PrimaryMonitorTest::monitorsAsConfigured()
{
    QCOMPARE(QGuiApplication::screens().size(), layout().screens);
    QCOMPARE(primary()->geometry().topLeft(), layout().corner);
    QCOMPARE(primary()->devicePixelRatio(), layout().ratio);
    if (layout().screens > 1)
        QCOMPARE(QGuiApplication::screens().at(1)->devicePixelRatio(), 1.0);
}

void PrimaryMonitorTest::windowsAndEntryOnThePrimary()
{
    verifyPlaced(Form1, form1Designed);
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    verifyPlaced(Form2, form2Designed);
    QWindow *entry = Application->entryWindow();
    QVERIFY(entry);
    QCOMPARE(entry->screen(), primary());
    QVERIFY(primary()->geometry().contains(entry->geometry()));
}

// A program that moves a window does so from the primary's corner too.
void PrimaryMonitorTest::placeReadAndSetFromThePrimarysCorner()
{
    Form2->Left = 10;
    Form2->Top = 20;
    QCOMPARE(Form2->pos(), layout().corner + QPoint(10, 20));
    QCOMPARE(int(Form2->Left), 10);
    QCOMPARE(int(Form2->Top), 20);
    Form2->Left = -5;
    QCOMPARE(Form2->x(), layout().corner.x() - 5);
    QCOMPARE(int(Form2->Left), -5);
}

void PrimaryMonitorTest::samePlaceWhenShownAgain()
{
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    Form2->Hide();
    QTRY_VERIFY(!Form2->isVisible());
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    verifyPlaced(Form2, form2Designed);

    Application->Minimize();
    QTRY_VERIFY(!onScreen(Form1));
    Application->Restore();
    QTRY_VERIFY(onScreen(Form1) && onScreen(Form2));
    verifyPlaced(Form1, form1Designed);
    verifyPlaced(Form2, form2Designed);
}

void PrimaryMonitorTest::backFromAMaximise()
{
    Form1->maximize();
    QTRY_VERIFY(Form1->isMaximized());
    QTRY_COMPARE(Form1->frameGeometry(), primary()->availableGeometry());
    Form1->showNormal();
    QTRY_VERIFY(!Form1->isMaximized());
    QTRY_COMPARE(Form1->frameGeometry().topLeft(), placeOf(form1Designed));
    verifyPlaced(Form1, form1Designed);
}

KVIRDLA_TEST_MAIN(PrimaryMonitorTest)
#include "tst_primarymonitor.moc"
