// A monkey at the desktop: random pointer moves, presses, drags, keys and
// close requests to both windows. After every step the answer buttons read
// one "Ano" and one "Ne", the question window is in one of its two states
// with the label it must show, and it answered exactly when a button that
// read "Ano" was clicked.
//
// "Zavřít" stays in the random set: the run ends, the end is checked, and
// the windows are built again as main() builds them, so that the end of the
// run is tried from whatever state the monkey left behind (options open, a
// colour list open, a button held).

#include "../app/windows.h"

#include <deque>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <random>

using namespace testing;
using namespace Qt::StringLiterals;

namespace {

constexpr int defaultSteps = 100000;
constexpr unsigned defaultSeed = 20240611;

// KVIRDLA_MONKEY_SEED and KVIRDLA_MONKEY_STEPS replay or shorten a run.
unsigned seedFromEnvironment()
{
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("KVIRDLA_MONKEY_SEED").toUInt(&ok);
    return ok ? seed : defaultSeed;
}

int stepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("KVIRDLA_MONKEY_STEPS", &ok);
    return ok && steps > 0 ? steps : defaultSteps;
}

enum class State { Asking, Answered, Broken };

// The offscreen desktop cannot raise windows or grab the keyboard, and says
// so at every try; everything else Qt says still shows.
QtMessageHandler qtHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"))
        return;
    qtHandler(type, context, message);
}

} // namespace

class Monkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { destroyWindows(); }
    void randomUse();

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }
    QPoint pointIn(const QRect &rect) { return {rect.x() + pick(rect.width()), rect.y() + pick(rect.height())}; }

    void step();
    void pointerStep(QWidget *window);
    void keyStep();
    QWidget *windowToUse();
    QPoint pointOnControl(QWidget *window);

    State state() const;
    bool check(QString &why);
    void note(const QString &action);
    void restart();
    void watchAnswerButtons();

    std::mt19937 random_;
    QStringList clickedCaptions_; // of the answer buttons clicked in this step
    std::deque<QString> lastActions_;
    QString expectedLabel_;
    State expectedState_ = State::Asking;
    QStringList modalBoxes_;
    int runs_ = 1;
    // Restores from the entry in a row that left the program minimised.
    int failedRestores_ = 0;
};

void Monkey::initTestCase()
{
    qtHandler = qInstallMessageHandler(quietOffscreen);
    createWindows();
    watchAnswerButtons();
    expectedLabel_ = Form1->Label1->Caption;
}

void Monkey::watchAnswerButtons()
{
    for (TBitBtn *button : {Form1->ano, Form1->ne})
        connect(button, &QAbstractButton::clicked, this, [this, button] { clickedCaptions_ << button->Caption(); });
}

void Monkey::note(const QString &action)
{
    lastActions_.push_back(action);
    if (lastActions_.size() > 12)
        lastActions_.pop_front();
}

State Monkey::state() const
{
    const bool enabled = Form1->ano->Enabled && Form1->ne->Enabled;
    const bool disabled = !Form1->ano->Enabled && !Form1->ne->Enabled;
    const bool shown = Form1->reset->Visible && Form1->Button1->Visible && Form1->moznosti->Visible;
    const bool hidden = !Form1->reset->Visible && !Form1->Button1->Visible && !Form1->moznosti->Visible;
    if (enabled && hidden)
        return State::Asking;
    if (disabled && shown)
        return State::Answered;
    return State::Broken;
}

bool Monkey::check(QString &why)
{
    if (failedRestores_ > 3) {
        why = QStringLiteral("the task-bar entry does not bring the program back");
        return false;
    }
    const QString ano = Form1->ano->Caption;
    const QString ne = Form1->ne->Caption;
    if (!((ano == u"Ano" && ne == u"Ne") || (ano == u"Ne" && ne == u"Ano"))) {
        why = QStringLiteral("captions ano \"%1\", ne \"%2\"").arg(ano, ne);
        return false;
    }
    const State now = state();
    if (now == State::Broken) {
        why = QStringLiteral("answer buttons and commands disagree");
        return false;
    }
    // Only a click on a button that reads "Ano" answers, and it always does.
    const bool answered = expectedState_ == State::Asking && now == State::Answered;
    if (answered != clickedCaptions_.contains(u"Ano"_s)) {
        why = QStringLiteral("clicks on answer buttons reading %1 %2")
                  .arg(clickedCaptions_.isEmpty() ? u"nothing"_s : clickedCaptions_.join(u", "),
                       answered ? u"answered"_s : u"did not answer"_s);
        return false;
    }
    // The texts are read at the moment of the answer or the reset; a single
    // step cannot both edit a field and change the state.
    if (now != expectedState_) {
        expectedState_ = now;
        expectedLabel_ = now == State::Answered ? Form2->Edit2->Text : Form2->Edit1->Text;
    }
    if (Form1->Label1->Caption() != expectedLabel_) {
        why = QStringLiteral("the label reads \"%1\", expected \"%2\"").arg(Form1->Label1->Caption(), expectedLabel_);
        return false;
    }
    if (!modalBoxes_.isEmpty()) {
        why = QStringLiteral("a modal box came up: ") + modalBoxes_.join(u"; ");
        return false;
    }
    return true;
}

// The run has ended through "Zavřít": check the end, then start again.
void Monkey::restart()
{
    QVERIFY2(closeAllowed, "the run ended without Zavřít");
    QCOMPARE(expectedState_, State::Answered);
    QVERIFY(!Form1->isVisible());
    destroyWindows();
    createWindows();
    watchAnswerButtons();
    QVERIFY(!closeAllowed);
    QCOMPARE(state(), State::Asking);
    QCOMPARE(caption(Form1->ano), u"Ano");
    expectedState_ = State::Asking;
    expectedLabel_ = Form1->Label1->Caption;
    ++runs_;
}

// A person reaches only what is on the screen: an open list first, then
// either window that shows.
QWidget *Monkey::windowToUse()
{
    if (QWidget *popup = QApplication::activePopupWidget(); popup && chance(60))
        return popup;
    const bool options = Form2->isVisible() && !Form2->isMinimized();
    return options && chance(40) ? static_cast<QWidget *>(Form2) : static_cast<QWidget *>(Form1);
}

QPoint Monkey::pointOnControl(QWidget *window)
{
    auto *form = dynamic_cast<TForm *>(window);
    if (!form || form->controls().empty() || chance(25))
        return pointIn(window->rect());
    TControl *control = form->controls()[static_cast<size_t>(pick(int(form->controls().size())))];
    // "Zavřít" less often, so that runs last long enough to go deep.
    if (control->widget() == Form1->Button1 && chance(80))
        return pointIn(window->rect());
    // A long label reaches past the window's edge; the pointer does not.
    const QRect area = control->widget()->geometry() & window->rect();
    return area.isEmpty() ? pointIn(window->rect()) : pointIn(area);
}

// A press can close the window it lands on (a menu, a list, the program):
// the release goes to whatever is still there.
void Monkey::pointerStep(QWidget *target)
{
    const QPointer<QWidget> window(target);
    const auto handle = [&window]() -> QWindow * {
        return window && window->isVisible() ? window->windowHandle() : nullptr;
    };
    if (!handle())
        return;
    const QPoint at = pointOnControl(window);
    const Qt::KeyboardModifiers modifiers = chance(90) ? Qt::NoModifier : Qt::ShiftModifier;
    const Qt::MouseButton button = chance(85) ? Qt::LeftButton : Qt::RightButton;
    const QString where = QStringLiteral("%1 at %2,%3").arg(window->objectName()).arg(at.x()).arg(at.y());
    switch (pick(4)) {
    case 0:
    case 1:
        note(u"move over "_s + where);
        QTest::mouseMove(handle(), at);
        break;
    case 2:
        note(u"click on "_s + where);
        QTest::mouseMove(handle(), at);
        if (handle())
            QTest::mousePress(handle(), button, modifiers, at);
        if (handle())
            QTest::mouseRelease(handle(), button, modifiers, at);
        break;
    default: {
        // Press, wander, release: the pressed button keeps the pointer.
        const QPoint to = pointOnControl(window);
        note(QStringLiteral("drag from %1 to %2,%3").arg(where).arg(to.x()).arg(to.y()));
        QTest::mouseMove(handle(), at);
        if (handle())
            QTest::mousePress(handle(), button, modifiers, at);
        for (int i = 1; i <= 3 && handle(); ++i)
            QTest::mouseMove(handle(), at + (to - at) * i / 3);
        if (handle())
            QTest::mouseRelease(handle(), button, modifiers, to);
        break;
    }
    }
}

// Keys go to the window that has the keyboard, as the desktop sends them.
void Monkey::keyStep()
{
    static const struct
    {
        Qt::Key key;
        const char *name;
    } keys[] = {
        {Qt::Key_Tab, "Tab"},
        {Qt::Key_Backtab, "Backtab"},
        {Qt::Key_Space, "Space"},
        {Qt::Key_Return, "Return"},
        {Qt::Key_Enter, "Enter"},
        {Qt::Key_Escape, "Escape"},
        {Qt::Key_Left, "Left"},
        {Qt::Key_Right, "Right"},
        {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},
        {Qt::Key_Home, "Home"},
        {Qt::Key_End, "End"},
        {Qt::Key_Backspace, "Bksp"},
        {Qt::Key_Delete, "Del"},
        {Qt::Key_F4, "F4"},
        {Qt::Key_PageDown, "PgDn"},
        {Qt::Key_A, "a"},
        {Qt::Key_C, "c"},
        {Qt::Key_L, "l"},
        {Qt::Key_R, "r"},
        {Qt::Key_Z, "z"},
        {Qt::Key_V, "v"},
        {Qt::Key_X, "x"},
        {Qt::Key_0, "0"},
        {Qt::Key_4, "4"},
        {Qt::Key_9, "9"},
        {Qt::Key_Minus, "-"},
        {Qt::Key_Plus, "+"},
    };
    const auto &key = keys[pick(int(std::size(keys)))];
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (chance(15)) {
        static const Qt::KeyboardModifier choices[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        modifiers = choices[pick(3)];
    }
    if (key.key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    if (key.key == Qt::Key_Enter)
        modifiers |= Qt::KeypadModifier;

    QPointer<QWindow> target = QGuiApplication::focusWindow();
    if (!target)
        target = Form1->windowHandle();
    note(QStringLiteral("key %1 (modifiers %2) to %3")
             .arg(key.name)
             .arg(int(modifiers), 0, 16)
             .arg(target->objectName()));

    // Each press and release on its own: any of them can close the window
    // that has the keyboard (a menu, a list), and the rest then goes nowhere.
    const auto send = [&target](bool press, Qt::Key code, Qt::KeyboardModifiers held, const QString &text) {
        if (target)
            QTest::simulateEvent(target, press, code, held, text, false);
    };
    static const struct
    {
        Qt::KeyboardModifier modifier;
        Qt::Key key;
    } modifierKeys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held;
    for (const auto &m : modifierKeys) {
        if (modifiers & m.modifier) {
            send(true, m.key, held, {});
            held |= m.modifier;
        }
    }
    char ascii = QTest::keyToAscii(key.key);
    if (modifiers & Qt::ShiftModifier)
        ascii = char(QChar::toUpper(uint(ascii)));
    const QString text =
        ascii && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)) ? QString(QLatin1Char(ascii)) : QString();
    send(true, key.key, modifiers, text);
    send(false, key.key, modifiers, text);
    for (const auto &m : modifierKeys) {
        if (modifiers & m.modifier) {
            held &= ~m.modifier;
            send(false, m.key, held, {});
        }
    }
}

void Monkey::step()
{
    // A minimised program is brought back from its task-bar entry before
    // anything else.
    if (Application->minimized()) {
        note(u"restore"_s);
        Application->entryWindow()->showNormal();
        QCoreApplication::processEvents();
        failedRestores_ = Application->minimized() ? failedRestores_ + 1 : 0;
        return;
    }
    const int kind = pick(100);
    if (kind < 55)
        pointerStep(windowToUse());
    else if (kind < 98)
        keyStep();
    else {
        // The desktop's close: the window's close box, Alt+F4, the task bar.
        QWidget *window =
            Form2->isVisible() && chance(50) ? static_cast<QWidget *>(Form2) : static_cast<QWidget *>(Form1);
        note(u"close request to "_s + window->objectName());
        window->close();
    }
}

void Monkey::randomUse()
{
    const unsigned seed = seedFromEnvironment();
    const int steps = stepsFromEnvironment();
    qInfo("monkey: seed %u, %d steps (KVIRDLA_MONKEY_SEED, KVIRDLA_MONKEY_STEPS)", seed, steps);
    random_.seed(seed);

    // An error box would wait for a person: take it down and fail.
    QTimer modalGuard;
    connect(&modalGuard, &QTimer::timeout, this, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            const auto *box = qobject_cast<QMessageBox *>(modal);
            modalBoxes_ << (box ? box->text() : modal->windowTitle());
            modal->close();
        }
    });
    modalGuard.start(10);

    int answers = 0;
    for (int i = 1; i <= steps; ++i) {
        const State before = expectedState_;
        clickedCaptions_.clear();
        step();
        QString why;
        if (!check(why)) {
            QStringList recent(lastActions_.begin(), lastActions_.end());
            QFAIL(qPrintable(QStringLiteral("step %1 of seed %2: %3\nlast actions:\n  %4")
                                 .arg(i)
                                 .arg(seed)
                                 .arg(why, recent.join(u"\n  "))));
        }
        if (before == State::Asking && expectedState_ == State::Answered)
            ++answers;
        if (Application->terminated()) {
            restart();
            if (QTest::currentTestFailed())
                return;
        }
    }
    qInfo("monkey: %d answers, %d runs ended by Zavřít", answers, runs_ - 1);
    // A monkey that never answered or never ended a run has tried little.
    QVERIFY(answers > 0 || steps < 1000);
    QVERIFY(runs_ > 1 || steps < 1000);
}

KVIRDLA_TEST_MAIN(Monkey)
#include "tst_monkey.moc"
