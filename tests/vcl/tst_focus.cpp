// The keyboard and focus model of a form, and the caption rules of its
// controls, on a small test form.

#include "../waits.h"
#include "testform.h"

#include <chrono>
#include <QPainter>
#include <QTest>
#include <vector>

namespace {

// Counts the events of one type that reach a widget.
class EventCounter : public QObject
{
public:
    // The filter sits in front of the target, so events are counted from construction on. A
    // counter made after the first paint therefore misses that paint on purpose.
    EventCounter(QObject *target, QEvent::Type type) : type_(type) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning false passes the event on to the widget, so counting does not change what the
        // widget does with it.
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// Clicks the key on the focused widget, or on the active window when no widget has the focus. A
// failed check here marks the test as failed but returns only from this helper, and the caller
// goes on with its next line.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so a test may
// disable, hide or rename controls on form_ without affecting the next one.
class FocusTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstControlFocusedOnActivation();
    void keyBeforeTheActivationReachesTheFirstControl();
    void tabFollowsTheFocusOrder();
    void tabSkipsDisabledAndHidden();
    void arrowKeys_data();
    void arrowKeys();
    void enterAndEscape_data();
    void enterAndEscape();
    void disablingOrHidingTheFocusedControl_data();
    void disablingOrHidingTheFocusedControl();
    void focusRememberedAcrossHideAndShow();
    void sameCaptionRedrawsNothing();
    void labelDrawsAccelerators();
    void pointerMovesReachTheHandler();
    void timerRunsNoFasterThanTheDesktop_data();
    void timerRunsNoFasterThanTheDesktop();

private:
    // Gives an empty string when no control is focused, which is what the comparisons with u""
    // rely on. The form itself may hold the keyboard at that moment.
    QString focusName() const
    {
        TControl *control = form_->focusedControl();
        return control ? control->object()->objectName() : QString();
    }
    // Owned by the test object: init() creates it, cleanup() deletes it, and it is null in
    // between.
    TTestForm *form_ = nullptr;
};

void FocusTest::init()
{
    form_ = new TTestForm(nullptr);
    form_->read(testFormText());
    form_->Show();
    // Activation comes asynchronously from the platform. Without this wait the tests could press
    // keys before the form has the focus.
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void FocusTest::cleanup()
{
    delete form_;
    form_ = nullptr;
}

void FocusTest::firstControlFocusedOnActivation()
{
    QCOMPARE(focusName(), u"first");
}

// A compositor gives a window the keyboard before Qt hears it activated
// (Wayland's keyboard enter comes before the activated configure): a key
// pressed in between goes to the window's focus control, which the form
// gives as it is shown.
void FocusTest::keyBeforeTheActivationReachesTheFirstControl()
{
    // A second form beside the one from init(), which is already active. This test needs the
    // moment before activation, and init() has waited past it.
    TTestForm form(nullptr);
    form.read(testFormText());
    form.Show();
    QVERIFY(!form.isActiveWindow()); // the platform's activation is still queued
    // The key goes to the native window and not through press(), which would choose its target
    // from the active window, still the one from init().
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(form.log.count(QStringLiteral("first")), 1); // pressed by the space bar
}

// Starts at "first", focused by the activation in init(). The ring is first, edit, second and back
// to first.
void FocusTest::tabFollowsTheFocusOrder()
{
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"edit");
    QCOMPARE(form_->edit->selectedText(), u"text"); // entered from the keyboard
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"second");
    press(Qt::Key_Tab); // the frame and the static text are no tab stops
    QCOMPARE(focusName(), u"first");
    // Qt reports Shift+Tab as Key_Backtab with Shift held. From "first" it wraps backwards to
    // "second".
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), u"second");
}

void FocusTest::tabSkipsDisabledAndHidden()
{
    form_->second->Enabled = false;
    // The first Tab goes to "edit"; the next one passes the disabled "second" and wraps to
    // "first".
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"first");
    form_->second->Enabled = true;
    form_->edit->Visible = false;
    // With "second" enabled again and "edit" hidden, one Tab from "first" skips the edit and lands
    // on "second".
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"second");
}

// Arrows also reach the frame and the static text, which Tab passes over. Going right from the
// text leads to the frame and left from the frame to the text, so the ring is closed at both ends.
// The edit field keeps the arrows for itself.
void FocusTest::arrowKeys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // The column is declared as int and QtTest checks the type of the streamed value, so the
    // enumerators are converted to int first.
    const int right = Qt::Key_Right, left = Qt::Key_Left, up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::newRow("button, Right") << "first" << right << "edit";
    QTest::newRow("button, Down") << "first" << down << "edit";
    QTest::newRow("button, Left: to the frame") << "first" << left << "frame";
    QTest::newRow("button, Up") << "first" << up << "frame";
    QTest::newRow("button to the static text") << "second" << right << "text";
    QTest::newRow("static text, wrapping") << "text" << right << "frame";
    QTest::newRow("frame, Right") << "frame" << right << "first";
    QTest::newRow("frame, wrapping back") << "frame" << left << "text";
    QTest::newRow("edit field keeps arrows") << "edit" << right << "edit";
    QTest::newRow("edit field, Down") << "edit" << down << "edit";
}

void FocusTest::arrowKeys()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    // The focus is set directly because Tab cannot reach the frame or the static text. The check
    // after it separates a failed start from a failed move.
    form_->findChild<QWidget *>(from)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(focusName(), from);
    press(Qt::Key(key));
    QTEST(focusName(), "to");
}

// In the test form "first" is the default button and "second" the cancel button. "clicked" is the
// whole expected log, so an empty list means that the key with that modifier clicks nothing.
void FocusTest::enterAndEscape_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("clicked");
    const int enter = Qt::Key_Return, escape = Qt::Key_Escape, none = Qt::NoModifier;
    // The focused button wins over the default one: the log must name "second", not "first".
    QTest::newRow("Enter on a button clicks it") << "second" << enter << none << QStringList{"second"};
    QTest::newRow("Enter in an edit clicks the default") << "edit" << enter << none << QStringList{"first"};
    QTest::newRow("Enter on a frame clicks the default") << "frame" << enter << none << QStringList{"first"};
    QTest::newRow("keypad Enter") << "edit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QStringList{"first"};
    QTest::newRow("Ctrl+Enter") << "edit" << enter << int(Qt::ControlModifier) << QStringList{};
    QTest::newRow("Shift+Enter on a button") << "second" << enter << int(Qt::ShiftModifier) << QStringList{};
    QTest::newRow("Esc clicks the cancel button") << "first" << escape << none << QStringList{"second"};
    QTest::newRow("Esc in an edit") << "edit" << escape << none << QStringList{"second"};
    QTest::newRow("Alt+Esc") << "edit" << escape << int(Qt::AltModifier) << QStringList{};
    QTest::newRow("Space on a button") << "second" << int(Qt::Key_Space) << none << QStringList{"second"};
}

void FocusTest::enterAndEscape()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    form_->findChild<QWidget *>(focus)->setFocus(Qt::OtherFocusReason);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The form is new for each row, so the log holds only what this one key press caused.
    QTEST(form_->log, "clicked");
}

void FocusTest::disablingOrHidingTheFocusedControl_data()
{
    QTest::addColumn<bool>("hide");
    QTest::newRow("disabled") << false;
    QTest::newRow("hidden") << true;
}

void FocusTest::disablingOrHidingTheFocusedControl()
{
    QFETCH(bool, hide);
    QCOMPARE(focusName(), u"first");
    if (hide)
        form_->first->Visible = false;
    else
        form_->first->Enabled = false;
    // The window keeps the focus; no control has it.
    QCOMPARE(focusName(), u"");
    QVERIFY(form_->hasFocus());
    // No control is focused, so press() delivers these to the form itself. Space must click
    // nothing, and Right must not pick a control to start from.
    press(Qt::Key_Space);
    press(Qt::Key_Right);
    QCOMPARE(focusName(), u"");
    QVERIFY(form_->log.isEmpty());

    // Coming back does not take the focus either.
    form_->first->Visible = true;
    // Both properties are set whichever row is running; for the one that was not changed this
    // assigns the value it already has.
    form_->first->Enabled = true;
    QCOMPARE(focusName(), u"");
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"first");
}

void FocusTest::focusRememberedAcrossHideAndShow()
{
    // "second" is chosen because a fresh activation focuses "first": ending on "second" can only
    // come from the remembered focus.
    form_->second->setFocus(Qt::TabFocusReason);
    form_->Hide();
    QVERIFY(!form_->isVisible());
    form_->Show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QCOMPARE(focusName(), u"second");
}

void FocusTest::sameCaptionRedrawsNothing()
{
    QVERIFY(waits::quietFor(form_, QEvent::Paint)); // the first paint has come to rest
    EventCounter paints(form_->first, QEvent::Paint);
    EventCounter labelPaints(form_->label, QEvent::Paint);
    EventCounter titles(form_, QEvent::WindowTitleChange);
    // These are the captions the controls already have, so a setter that skips equal values causes
    // no event, even after a hundred assignments.
    for (int i = 0; i < 100; ++i) {
        form_->first->Caption = "První";
        form_->label->Caption = "&Ano && ne";
        form_->Caption = "Zkouška '1'";
    }
    // Repaints are delivered later by the event loop, so the zero counts have to hold for a while.
    // The comparisons below then tell which counter moved, if one did.
    QVERIFY(waits::holdsFor(20, [&] { return paints.count + labelPaints.count + titles.count == 0; }));
    QCOMPARE(paints.count, 0);
    QCOMPARE(labelPaints.count, 0);
    QCOMPARE(titles.count, 0);

    // A real change redraws, once.
    form_->first->Caption = "Jiné";
    form_->Caption = "Jiný";
    // The paint arrives through the event loop, hence the retry, and its number is left open. The
    // title change is counted exactly.
    QTRY_VERIFY(paints.count > 0);
    QCOMPARE(titles.count, 1);
    QCOMPARE(form_->windowTitle(), u"Jiný");
}

void FocusTest::labelDrawsAccelerators()
{
    const QFontMetrics metrics(form_->label->font());
    // The ampersand marks the accelerator; a doubled one draws once.
    QCOMPARE(form_->label->width(), metrics.horizontalAdvance(QStringLiteral("Ano & ne")));
    QCOMPARE(form_->label->height(), metrics.height());

    // Counts strongly red pixels under the baseline within the width of the letter A. The label's
    // font is red and an A has no descender, so red there can only be the underline of an
    // accelerator.
    auto redBelowBaseline = [&](const QString &caption) {
        form_->label->Caption = caption;
        const QImage image = form_->label->grab().toImage();
        int red = 0;
        for (int y = metrics.ascent() + 1; y < image.height(); ++y)
            for (int x = 0; x < metrics.horizontalAdvance(u'A'); ++x)
                red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
        return red;
    };
    QVERIFY(redBelowBaseline(QStringLiteral("&Ano")) > 0); // underlined A
    QCOMPARE(redBelowBaseline(QStringLiteral("Ano")), 0);
    QCOMPARE(redBelowBaseline(QStringLiteral("&&no")), 0);
}

void FocusTest::pointerMovesReachTheHandler()
{
    QWindow *window = form_->windowHandle();
    const QPoint at = form_->first->mapTo(form_, QPoint(5, 6));
    // Moves to the neighbouring point first, so that the second move is a real change of position.
    // The handler logs button coordinates: the form point mapped from (5, 6) comes back as "move
    // 5,6".
    QTest::mouseMove(window, at - QPoint(1, 0));
    QTest::mouseMove(window, at);
    QVERIFY(form_->log.contains(u"move 5,6"));
    form_->log.clear();
    form_->first->Enabled = false;
    // Again a new position, so that an empty log is due to the disabled button and not to a
    // pointer that stayed put.
    QTest::mouseMove(window, at + QPoint(1, 0));
    QVERIFY(form_->log.isEmpty()); // a disabled button gets no moves
}

// The effective period is the longer of the interval and a 15625 microsecond tick: 15 ms is raised
// to 15625, while 16 ms stays 16000. Zero stands for a timer that does not run.
void FocusTest::timerRunsNoFasterThanTheDesktop_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qint64>("effective"); // microseconds
    QTest::newRow("1 ms") << 1 << true << qint64(15625);
    QTest::newRow("15 ms") << 15 << true << qint64(15625);
    QTest::newRow("16 ms") << 16 << true << qint64(16000);
    QTest::newRow("100 ms") << 100 << true << qint64(100000);
    QTest::newRow("0: stopped") << 0 << true << qint64(0);
    QTest::newRow("disabled") << 1 << false << qint64(0);
}

void FocusTest::timerRunsNoFasterThanTheDesktop()
{
    using namespace std::chrono;
    QFETCH(int, interval);
    QFETCH(bool, enabled);
    QFETCH(qint64, effective);
    TTimer timer(form_);
    timer.Interval = interval;
    timer.Enabled = enabled;
    std::vector<microseconds> ticks;
    // The steady clock never goes back, so differences between ticks, and from the start taken
    // below, are not disturbed by a change of the system time.
    timer.OnTimer = [&ticks](TObject *) {
        ticks.push_back(duration_cast<microseconds>(steady_clock::now().time_since_epoch()));
    };
    // Called by hand once the interval, the enabled state and the handler are set; the period is
    // checked after it.
    timer.loaded();
    QCOMPARE(timer.effectivePeriod().count(), effective);
    if (effective == 0) {
        QVERIFY(waits::holdsFor(60, [&] { return ticks.empty(); }));
        return;
    }
    const microseconds start = duration_cast<microseconds>(steady_clock::now().time_since_epoch());
    QTRY_VERIFY(ticks.size() >= 4);
    // However late the loop runs, never more ticks than periods (Qt's coarse
    // timers may come 5 % early): never the thousand a second that 1 ms
    // would ask for.
    const microseconds span = ticks.back() - start;
    // For a period of 100000 and a span of 400000, the limit is 420000 / 100000 + 1 = 5 ticks, so
    // four pass. Four ticks within 4000 at a period of 15625 give 4200 / 15625 + 1 = 1, and the
    // test fails.
    QVERIFY2(qint64(ticks.size()) <= span * 21 / 20 / timer.effectivePeriod() + 1,
             qPrintable(QString::number(ticks.size())));
    // Short intervals come at the clock's ticks, which fall on fixed
    // instants: one tick at most in each.
    if (timer.effectivePeriod() == TTimer::Tick) {
        // Integer division gives the number of the clock interval a tick falls in. Ticks at 31000
        // and 31300 lie in intervals 1 and 2 and pass although they are close; 31300 and 40000
        // both lie in interval 2 and fail.
        for (std::size_t i = 1; i < ticks.size(); ++i)
            QVERIFY(ticks[i] / TTimer::Tick > ticks[i - 1] / TTimer::Tick);
    }
}

QTEST_MAIN(FocusTest)
#include "tst_focus.moc"
