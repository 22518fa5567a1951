// The program at home on its desktop: where its windows stand, its fonts,
// the task-bar entry, the start-up show state, the session's end, the error
// box of handlers and a start that fails.

#include "windows.h"

#include <vcl/testing/testing.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <qpa/qwindowsysteminterface.h>
#include <QProcess>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <QXmlStreamReader>

using namespace testing;

namespace {

// Waits for the next modal error box, notes what it shows and presses OK.
struct ErrorBox
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool seen = false;

    void closeWhenShown()
    {
        QTimer::singleShot(20, qApp, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return closeWhenShown();
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        });
    }
};

QRect frameOf(QWidget *w)
{
    return w->frameGeometry();
}

} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { createWindows(); }
    void cleanup()
    {
        vcl::testing::setStartupShowState(SW_SHOWDEFAULT);
        destroyWindows();
    }

    void windowsAtTheirDesignedPlaces();
    void questionLabelShowsEveryCzechLetter();
    void oneTaskbarEntryWithTheTitle();
    void minimiseAndRestoreFromTheTaskbar();
    void hiddenOptionsStayHiddenOnRestore();
    void closeFromTheTaskbarWhileMinimised();
    void desktopMinimisingOneWindowMinimisesAll();
    void desktopRestoringAWindowRestoresAll();
    void closeAndRestoreAtAnyPace_data();
    void closeAndRestoreAtAnyPace();
    void restoreActivatesTheWindowTheUserWasIn_data();
    void restoreActivatesTheWindowTheUserWasIn();
    void keyAsTheWindowAppearsAnswers();
    void startupShowState_data();
    void startupShowState();
    void sessionEndAsksTheCloseGuard();
    void sessionGoingAheadEndsTheRun();
    void handlerErrorShowsTheBoxAndGoesOn_data();
    void handlerErrorShowsTheBoxAndGoesOn();
    void iconAndManifestAreCarried();
    void namedAfterItsDesktopEntry();
    void failingStartEndsWithExitCodeOne();
};

void ApplicationTest::windowsAtTheirDesignedPlaces()
{
    QCOMPARE(Form1->pos(), QPoint(326, 237));
    QCOMPARE(Form1->size(), QSize(833, 608));
    QCOMPARE(Form1->ano->widget()->geometry(), QRect(80, 432, 161, 81));
    Form1->ano->click();
    Form1->moznosti->click();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->pos(), QPoint(533, 412));
    QCOMPARE(Form2->size(), QSize(249, 257));
    QVERIFY(frameOf(Form1).contains(frameOf(Form2)));
    // Not kept above the question window: no owner, no tool window, not on top.
    QVERIFY(!Form2->parentWidget());
    QCOMPARE(Form2->windowType(), Qt::Window);
    QVERIFY(!(Form2->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!Form2->windowHandle()->transientParent());
}

void ApplicationTest::questionLabelShowsEveryCzechLetter()
{
    const QString letters = QStringLiteral("ÁáČčĎďÉéĚěÍíŇňÓóŘřŠšŤťÚúŮůÝýŽž");
    const QFont font = Form1->Label1->widget()->font();
    QCOMPARE(int(Form1->Label1->Font->Charset), int(EASTEUROPE_CHARSET));
    QCOMPARE(QFontInfo(font).family(), u"Comic Neue");
    QCOMPARE(font.pixelSize(), 113);
    QTextLayout layout(letters, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            QVERIFY2(index != 0, "a letter without a glyph");
            ++glyphs;
        }
        QCOMPARE(run.rawFont().familyName().toLower(), u"comic neue");
    }
    QCOMPARE(glyphs, letters.size());
}

void ApplicationTest::oneTaskbarEntryWithTheTitle()
{
    // The executable's name, the letters after the first in lower case.
    QCOMPARE(QString(Application->Title), u"tst_application");
    QWindow *entry = Application->entryWindow();
    QVERIFY(entry);
    QCOMPARE(entry->title(), QString(Application->Title));
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->size(), QSize(1, 1));
    // The question window's title follows its label, the entry does not.
    QTRY_COMPARE(Form1->windowTitle(), u"Učím se dobře?");
    QCOMPARE(entry->title(), u"tst_application");
}

void ApplicationTest::minimiseAndRestoreFromTheTaskbar()
{
    press(Qt::Key_Space);
    Form1->moznosti->click();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form1->Close();
    QWindow *entry = Application->entryWindow();
    QVERIFY(!onScreen(Form1) && !onScreen(Form2));
    QVERIFY(entry->windowStates() & Qt::WindowMinimized);
    QVERIFY(waits::holdsFor(50, [] { return Application->minimized(); }));

    // The desktop restores the entry, as a click on it in the task bar does.
    entry->showNormal();
    QTRY_VERIFY(!Application->minimized());
    QTRY_VERIFY(onScreen(Form1) && onScreen(Form2));
    QVERIFY(Form1->isVisible() && Form2->isVisible());
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
    QVERIFY(Form1->reset->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Form2)); // the window the user was in
    // Late reports of the desktop change nothing.
    QVERIFY(waits::holdsFor(50, [] { return onScreen(Form1) && onScreen(Form2) && !Application->minimized(); }));
}

void ApplicationTest::hiddenOptionsStayHiddenOnRestore()
{
    Form1->Close();
    QVERIFY(Application->minimized());
    Application->entryWindow()->showNormal();
    QTRY_VERIFY(onScreen(Form1));
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form2->isVisible());
}

void ApplicationTest::closeFromTheTaskbarWhileMinimised()
{
    QWindow *entry = Application->entryWindow();
    entry->close(); // the task bar's Close goes to the main window's guard
    QVERIFY(Application->minimized());
    QVERIFY(!onScreen(Form1));
    entry->close();
    QVERIFY(waits::holdsFor(50, [] { return Application->minimized(); }));
    QVERIFY(Form1 && !onScreen(Form1) && !Application->terminated());
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");
}

void ApplicationTest::desktopMinimisingOneWindowMinimisesAll()
{
    Form1->moznosti->click(); // hidden buttons still click from code
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // The desktop minimises the options window alone, which has no entry to
    // come back from: the whole program goes.
    Form2->windowHandle()->showMinimized();
    QTRY_VERIFY(Application->minimized());
    QVERIFY(!onScreen(Form1) && !onScreen(Form2));
    QVERIFY(Application->entryWindow()->windowStates() & Qt::WindowMinimized);
    // The entry brings both back, as they were.
    Application->entryWindow()->showNormal();
    QTRY_VERIFY(onScreen(Form1) && onScreen(Form2));
}

// Showing a window of the program again (the program itself, or a pager
// that still lists it) brings the whole program back; a close right after
// minimises it again.
void ApplicationTest::desktopRestoringAWindowRestoresAll()
{
    for (int round = 0; round < 3; ++round) {
        Form1->Close();
        QVERIFY(Application->minimized());
        Form1->showNormal();
        QTRY_VERIFY(!Application->minimized());
        QVERIFY(onScreen(Form1));
        QVERIFY(!(Application->entryWindow()->windowStates() & Qt::WindowMinimized));
    }
    Form1->Close();
    QVERIFY(Application->minimized());
    QVERIFY(!onScreen(Form1));
}

// Close requests and restores in a row, with or without the events of the
// desktop between them: each close leaves nothing of the program on the
// screen but its entry, each restore brings back exactly what was shown.
void ApplicationTest::closeAndRestoreAtAnyPace_data()
{
    QTest::addColumn<QString>("restorer");
    QTest::addColumn<bool>("optionsOpen");
    QTest::addColumn<bool>("paced");
    for (const bool paced : {false, true}) {
        const char *pace = paced ? "paced" : "at once";
        for (const bool options : {false, true}) {
            const char *open = options ? "options open" : "question alone";
            QTest::addRow("entry, %s, %s", open, pace) << "entry" << options << paced;
            QTest::addRow("question window, %s, %s", open, pace) << "Form1" << options << paced;
        }
        QTest::addRow("options window, options open, %s", pace) << "Form2" << true << paced;
    }
}

void ApplicationTest::closeAndRestoreAtAnyPace()
{
    QFETCH(QString, restorer);
    QFETCH(bool, optionsOpen);
    QFETCH(bool, paced);
    if (optionsOpen) {
        Form1->moznosti->click();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }
    QWindow *entry = Application->entryWindow();
    for (int cycle = 0; cycle < 10; ++cycle) {
        Form1->close(); // the desktop's close request
        QVERIFY(!Application->terminated());
        if (paced) {
            QTRY_VERIFY(Application->minimized());
            QVERIFY(!onScreen(Form1) && !onScreen(Form2));
            QVERIFY(entry->isVisible() && (entry->windowStates() & Qt::WindowMinimized));
        }
        if (restorer == u"entry")
            entry->showNormal();
        else // the window shown again, by the program or a pager
            (restorer == u"Form1" ? Form1 : static_cast<QWidget *>(Form2))->showNormal();
        if (paced)
            QTRY_VERIFY(onScreen(Form1));
    }
    QTRY_VERIFY(onScreen(Form1) && !Application->minimized());
    QCOMPARE(onScreen(Form2), optionsOpen);
    QVERIFY(!(entry->windowStates() & Qt::WindowMinimized));
    // The desktop's late reports on the entry change nothing.
    QVERIFY(waits::holdsFor(
        50, [optionsOpen] { return onScreen(Form1) && !Application->minimized() && onScreen(Form2) == optionsOpen; }));
    // And the next close request minimises again.
    Form1->close();
    QVERIFY(!onScreen(Form1) && !onScreen(Form2));
    QTRY_VERIFY(Application->minimized());
}

// However the program left the screen, the entry brings the user back to
// the window they were in. A desktop that minimises that window may first
// pass the activation to the other one; a desktop that minimises both may
// report the other one first.
void ApplicationTest::restoreActivatesTheWindowTheUserWasIn_data()
{
    QTest::addColumn<QString>("userIn");
    QTest::addColumn<QString>("leaving");
    for (const char *in : {"Form1", "Form2"}) {
        for (const char *leaving : {"close request", "desktop minimise", "desktop minimise, activation passed on",
                                    "desktop minimise of both, the other first"})
            QTest::addRow("%s, %s", in, leaving) << in << leaving;
    }
}

void ApplicationTest::restoreActivatesTheWindowTheUserWasIn()
{
    QFETCH(QString, userIn);
    QFETCH(QString, leaving);
    Form1->moznosti->click();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    TForm *in = userIn == u"Form1" ? static_cast<TForm *>(Form1) : Form2;
    TForm *other = in == Form1 ? static_cast<TForm *>(Form2) : Form1;
    in->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(in));
    if (leaving == u"close request") {
        Form1->close();
    } else if (leaving == u"desktop minimise") {
        in->windowHandle()->showMinimized();
    } else if (leaving == u"desktop minimise, activation passed on") {
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        in->windowHandle()->showMinimized();
    } else {
        other->windowHandle()->showMinimized();
        in->windowHandle()->showMinimized();
    }
    QTRY_VERIFY(!onScreen(Form1) && !onScreen(Form2));
    QTRY_VERIFY(Application->minimized());
    Application->entryWindow()->showNormal();
    QTRY_VERIFY(onScreen(Form1) && onScreen(Form2));
    QVERIFY(QTest::qWaitForWindowActive(in));
    QCOMPARE(QApplication::activeWindow(), in);
}

// A key the user presses as the question window appears answers it, with
// the options window's thank-you text: the windows are all built before the
// user's input reaches any of them.
void ApplicationTest::keyAsTheWindowAppearsAnswers()
{
    destroyWindows();
    Application->CreateForm(Form1);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            Form1->windowHandle(), type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    Application->CreateForm(Form2);
    QVERIFY(Form2);
    QTRY_COMPARE(caption(Form1->Label1), u"Děkuji");
    QVERIFY(!Form2->isVisible());
}

void ApplicationTest::startupShowState_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("expected");
    QTest::newRow("SW_HIDE") << int(SW_HIDE) << "normal";
    QTest::newRow("SW_SHOWNORMAL") << int(SW_SHOWNORMAL) << "normal";
    QTest::newRow("SW_SHOWMINIMIZED") << int(SW_SHOWMINIMIZED) << "normal";
    QTest::newRow("SW_SHOWMAXIMIZED") << int(SW_SHOWMAXIMIZED) << "maximised";
    QTest::newRow("SW_SHOWNOACTIVATE") << int(SW_SHOWNOACTIVATE) << "normal";
    QTest::newRow("SW_SHOW") << int(SW_SHOW) << "normal";
    QTest::newRow("SW_MINIMIZE") << int(SW_MINIMIZE) << "normal";
    QTest::newRow("SW_SHOWMINNOACTIVE") << int(SW_SHOWMINNOACTIVE) << "minimised";
    QTest::newRow("SW_SHOWNA") << int(SW_SHOWNA) << "normal";
    QTest::newRow("SW_RESTORE") << int(SW_RESTORE) << "normal";
    QTest::newRow("SW_SHOWDEFAULT") << int(SW_SHOWDEFAULT) << "normal";
}

void ApplicationTest::startupShowState()
{
    QFETCH(int, command);
    QFETCH(QString, expected);
    vcl::testing::setStartupShowState(command);
    const QSize designedFrame = Form1->frameGeometry().size();
    const auto look = [] {
        if (Application->minimized() && !onScreen(Form1))
            return QStringLiteral("minimised");
        if (Form1->isMaximized())
            return QStringLiteral("maximised");
        if (Form1->isVisible() && Form1->windowState() == Qt::WindowNoState)
            return QStringLiteral("normal");
        return QString();
    };
    QString seen;
    QString settled;
    QRect geometry;
    QTimer::singleShot(30, qApp, [&] {
        seen = look();
        // A change that comes later is as wrong as one at the start: the
        // state must hold while the desktop settles.
        settled = waits::holdsFor(500, [&] { return look() == seen; }) ? seen : look();
        geometry = Form1->frameGeometry();
        Form1->Button1->click(); // "Zavřít" ends the run
    });
    Application->Run();
    QVERIFY(!Form1 && !Form2); // gone with their windows
    QCOMPARE(seen, expected);
    QCOMPARE(settled, expected);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (expected == u"maximised")
        QCOMPARE(geometry.size(), available.size());
    else
        QCOMPARE(geometry.size(), designedFrame);
}

void ApplicationTest::sessionEndAsksTheCloseGuard()
{
    QVERIFY(!Application->queryEndSession());
    QVERIFY(Application->minimized());
    QVERIFY(!onScreen(Form1));
    Application->Restore();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    press(Qt::Key_Space);
    closeAllowed = true; // as "Zavřít" sets it
    QVERIFY(Application->queryEndSession());
    QVERIFY(!Application->minimized());
    QVERIFY(Form1->isVisible()); // asked, not closed
}

void ApplicationTest::sessionGoingAheadEndsTheRun()
{
    bool minimisedAtQuit = true;
    QTimer::singleShot(30, qApp, [&] {
        QEvent quit(QEvent::Quit); // the session manager's word that the session ends
        QCoreApplication::sendEvent(qApp, &quit);
        minimisedAtQuit = Application->minimized();
    });
    Application->Run();        // returns: the run ended without asking the guard
    QVERIFY(!Form1 && !Form2); // gone with their windows
    QVERIFY(!minimisedAtQuit);
    QVERIFY(!closeAllowed);
}

void ApplicationTest::handlerErrorShowsTheBoxAndGoesOn_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter: a dot follows") << "Chyba při kreslení"
                                           << "Chyba při kreslení.";
    QTest::newRow("dot: none added") << "Konec."
                                     << "Konec.";
    QTest::newRow("'!' sorts before '.'") << "Pozor!"
                                          << "Pozor!";
    QTest::newRow("digit sorts after '.'") << "Chyba 42"
                                           << "Chyba 42.";
}

void ApplicationTest::handlerErrorShowsTheBoxAndGoesOn()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The next tick of the title timer fails once, then the handler is the
    // program's again.
    const TNotifyEvent mirror = Form1->Timer1->OnTimer;
    Form1->Timer1->OnTimer = [&, mirror](TObject *) {
        // Putting the handler back destroys this one: take the text first.
        const QString text = message;
        Form1->Timer1->OnTimer = mirror;
        throw Exception(text);
    };
    ErrorBox box;
    box.closeWhenShown();
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.title, QString(Application->Title));
    QCOMPARE(box.text, shown);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The program goes on: keys answer, the title follows the label.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    press(Qt::Key_Space);
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
    QTRY_COMPARE(Form1->windowTitle(), u"Děkuji");
}

void ApplicationTest::iconAndManifestAreCarried()
{
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QImage image(QStringLiteral(":/MAINICON"));
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.convertToFormat(QImage::Format_Indexed8).colorCount() <= 16);
    QCOMPARE(Form1->windowIcon().cacheKey(), icon.cacheKey());

    QFile file(QStringLiteral(":/MANIFEST"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int dependencies = 0;
    QXmlStreamAttributes identity;
    bool inDependency = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"dependency") {
            ++dependencies;
            inDependency = true;
        }
        if (xml.isEndElement() && xml.name() == u"dependency")
            inDependency = false;
        if (inDependency && xml.isStartElement() && xml.name() == u"assemblyIdentity")
            identity = xml.attributes();
    }
    QVERIFY(!xml.hasError());
    QCOMPARE(dependencies, 1);
    QCOMPARE(identity.value(QLatin1StringView("name")), u"Microsoft.Windows.Common-Controls");
    QCOMPARE(identity.value(QLatin1StringView("version")), u"6.0.0.0");
    QCOMPARE(identity.value(QLatin1StringView("processorArchitecture")), u"*");
    QCOMPARE(identity.value(QLatin1StringView("language")), u"*");
}

// A Wayland compositor and the task bars find the program's desktop entry,
// and with it its name and icon, by the name the program gives them.
void ApplicationTest::namedAfterItsDesktopEntry()
{
    const QFileInfo entry(QStringLiteral(KVIRDLA_DESKTOP_ENTRY));
    QVERIFY2(entry.exists(), qPrintable(entry.filePath()));
    QCOMPARE(QGuiApplication::desktopFileName(), entry.completeBaseName());
}

void ApplicationTest::failingStartEndsWithExitCodeOne()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KVIRDLA_FAILING_START), {});
    QVERIFY(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(out.contains(u"title: Application Error\n"), qPrintable(out));
    QVERIFY2(out.contains(u"text: Not enough timers available.\n"), qPrintable(out));
    QVERIFY2(out.contains(u"icon: stop\nbuttons: OK\n"), qPrintable(out));
    // The reference being filled was cleared; the options window was never
    // created, so the event loop never ran.
    QVERIFY2(out.contains(u"Form1: null\nForm2: null\n"), qPrintable(out));
}

KVIRDLA_TEST_MAIN(ApplicationTest)
#include "tst_application.moc"
