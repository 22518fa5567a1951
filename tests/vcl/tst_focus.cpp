// The keyboard and focus model of a form, and the caption rules of its
// controls, on a small test form.

#include "../waits.h"
#include "testform.h"

#include <QPainter>
#include <QTest>

namespace {

// Counts the events of one type that reach a widget.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *target, QEvent::Type type) : type_(type) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

} // namespace

class FocusTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstControlFocusedOnActivation();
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
    QString focusName() const
    {
        TControl *control = form_->focusedControl();
        return control ? control->object()->objectName() : QString();
    }
    TTestForm *form_ = nullptr;
};

void FocusTest::init()
{
    form_ = new TTestForm(nullptr);
    form_->read(kTestForm);
    form_->Show();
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

void FocusTest::tabFollowsTheFocusOrder()
{
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"edit");
    QCOMPARE(form_->edit->selectedText(), u"text"); // entered from the keyboard
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"second");
    press(Qt::Key_Tab); // the frame and the static text are no tab stops
    QCOMPARE(focusName(), u"first");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), u"second");
}

void FocusTest::tabSkipsDisabledAndHidden()
{
    form_->second->Enabled = false;
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"first");
    form_->second->Enabled = true;
    form_->edit->Visible = false;
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"second");
}

void FocusTest::arrowKeys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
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
    form_->findChild<QWidget *>(from)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(focusName(), from);
    press(Qt::Key(key));
    QTEST(focusName(), "to");
}

void FocusTest::enterAndEscape_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("clicked");
    const int enter = Qt::Key_Return, escape = Qt::Key_Escape, none = Qt::NoModifier;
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
    press(Qt::Key_Space);
    press(Qt::Key_Right);
    QCOMPARE(focusName(), u"");
    QVERIFY(form_->log.isEmpty());

    // Coming back does not take the focus either.
    form_->first->Visible = true;
    form_->first->Enabled = true;
    QCOMPARE(focusName(), u"");
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), u"first");
}

void FocusTest::focusRememberedAcrossHideAndShow()
{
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
    for (int i = 0; i < 100; ++i) {
        form_->first->Caption = "První";
        form_->label->Caption = "&Ano && ne";
        form_->Caption = "Zkouška '1'";
    }
    QVERIFY(waits::holdsFor(20, [&] { return paints.count + labelPaints.count + titles.count == 0; }));
    QCOMPARE(paints.count, 0);
    QCOMPARE(labelPaints.count, 0);
    QCOMPARE(titles.count, 0);

    // A real change redraws, once.
    form_->first->Caption = "Jiné";
    form_->Caption = "Jiný";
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
    QTest::mouseMove(window, at - QPoint(1, 0));
    QTest::mouseMove(window, at);
    QVERIFY(form_->log.contains(u"move 5,6"));
    form_->log.clear();
    form_->first->Enabled = false;
    QTest::mouseMove(window, at + QPoint(1, 0));
    QVERIFY(form_->log.isEmpty()); // a disabled button gets no moves
}

void FocusTest::timerRunsNoFasterThanTheDesktop_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("effective");
    QTest::newRow("1 ms") << 1 << true << 10;
    QTest::newRow("9 ms") << 9 << true << 10;
    QTest::newRow("10 ms") << 10 << true << 10;
    QTest::newRow("250 ms") << 250 << true << 250;
    QTest::newRow("0: stopped") << 0 << true << 0;
    QTest::newRow("disabled") << 1 << false << 0;
}

void FocusTest::timerRunsNoFasterThanTheDesktop()
{
    QFETCH(int, interval);
    QFETCH(bool, enabled);
    TTimer timer(form_);
    timer.Interval = interval;
    timer.Enabled = enabled;
    int ticks = 0;
    timer.OnTimer = [&ticks](TObject *) { ++ticks; };
    QElapsedTimer clock;
    clock.start();
    timer.loaded();
    QTEST(timer.effectiveInterval(), "effective");
    const int span = std::max(60, timer.effectiveInterval() * 3);
    const bool runs = enabled && interval > 0;
    if (runs)
        QTRY_VERIFY(ticks > 0);
    // None when stopped; never the thousand a second that 1 ms would ask for.
    QVERIFY2(waits::holdsFor(span, [&] { return (runs || ticks == 0) && ticks <= clock.elapsed() / 10 + 1; }),
             qPrintable(QString::number(ticks)));
}

QTEST_MAIN(FocusTest)
#include "tst_focus.moc"
