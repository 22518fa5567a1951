// The spin box: how its text reads as a number, the arrows and keys that
// step it, the typed-character filter and the range kept on leaving it.

#include "../waits.h"

#include <vcl/controls/spin.h>
#include <vcl/description/sysutils.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <limits>

namespace {

// The window around the box; it notes every key that reaches it.
class Host : public QWidget
{
public:
    // Keys in order of arrival, modifier keys alone left out: QTest sends Ctrl as a press of its
    // own before Ctrl+Enter, and that press must not spoil a check for an empty list.
    QList<int> keys;

protected:
    // Qt passes a key press from the focused widget up to its parents until one accepts it, so a
    // key recorded here is one that the editor and the box both let through.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            keys << key;
    }
};

// The ends at which out-of-range numbers are expected to stop: text beyond 64 bits still counts as
// a number and reads as the nearer of these two.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

} // namespace

// QtTest runs init() before and cleanup() after each data row as well as each plain test, so every
// row starts with a fresh window and a box reading 85. A slot ending in _data fills the table for
// the slot of the same name.
class SpinEditTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readsWholeNumbers_data();
    void readsWholeNumbers();
    void longTextReadsQuickly();
    void value_data();
    void value();
    void stepping_data();
    void stepping();
    void rapidKeysStayInRange();
    void arrowClick_data();
    void arrowClick();
    void pressingAnArrowFocusesTheBox();
    void heldArrowRepeats();
    void heldArrowRepeatsOnItsOwn();
    void heldArrowForLongStaysInRange();
    void typedCharacters_data();
    void typedCharacters();
    void pasteIsNotFiltered_data();
    void pasteIsNotFiltered();
    void leavingBringsIntoRange_data();
    void leavingBringsIntoRange();
    void switchingWindowsKeepsTheText();
    void enteringByTabSelectsAll();

private:
    QPoint arrow(int direction) const;
    void setText(const QString &text);

    // The one object deleted by hand; the box and the other field are created as its children.
    Host *window_ = nullptr;
    TSpinEdit *box_ = nullptr;
    QLineEdit *other_ = nullptr;
};

void SpinEditTest::initTestCase()
{
    // A desktop whose decimal separator is a comma.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

void SpinEditTest::init()
{
    window_ = new Host;
    window_->resize(200, 100);
    // Most tables below count on this state: 85 in a range of 0 to 99, so 14 steps up reach the
    // top and 85 steps down reach the bottom.
    box_ = new TSpinEdit(window_);
    box_->setGeometry(10, 10, 73, 59);
    box_->MinValue = 0;
    box_->MaxValue = 99;
    box_->Value = 85;
    // A second place for the focus to go, needed by the tests that leave the box or enter it. It
    // lies to the right of the box, so its centre also serves as a point off the arrows.
    other_ = new QLineEdit(window_);
    other_->setGeometry(100, 10, 80, 21);
    window_->show();
    // Focus takes effect only in an active window, so hasFocus() and the handling of focus changes
    // could not be tested before this wait succeeds.
    QVERIFY(QTest::qWaitForWindowActive(window_));
    box_->setFocus(Qt::OtherFocusReason);
    box_->editor()->moveCursor(QTextCursor::End);
}

void SpinEditTest::cleanup()
{
    delete window_;
}

// The middle of an arrow button, in the window.
QPoint SpinEditTest::arrow(int direction) const
{
    // With the box 73 by 59 at (10, 10), the heights come to 59 / 4 = 14 for up and 177 / 4 = 44
    // for down, or 24 and 54 in the window. The x lies about half a button's width in from the
    // right edge.
    const int x = box_->width() - TSpinEdit::ButtonWidth / 2 - 1;
    const int y = direction > 0 ? box_->height() / 4 : box_->height() * 3 / 4;
    // Mouse events go to the window's handle, not to the box, so the point must be in window
    // coordinates.
    return box_->mapTo(window_, QPoint(x, y));
}

// Assigning Text bypasses the typed-character filter, which is how rows such as "abc" or "$10" get
// into the box.
void SpinEditTest::setText(const QString &text)
{
    box_->Text = text;
    box_->editor()->moveCursor(QTextCursor::End);
}

void SpinEditTest::readsWholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<qint64>("value");

    // The accepted form: blanks or tabs, at most one sign, then decimal digits, or hex digits
    // after $, x or 0x. The sign comes before the prefix, as in "-$10".
    QTest::newRow("decimal") << "85" << true << qint64(85);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("leading zeros") << "0085" << true << qint64(85);
    QTest::newRow("leading blanks") << "  \t 7" << true << qint64(7);
    QTest::newRow("plus") << "+5" << true << qint64(5);
    QTest::newRow("minus") << "-5" << true << qint64(-5);
    QTest::newRow("hex $") << "$1F" << true << qint64(31);
    QTest::newRow("hex x") << "x1f" << true << qint64(31);
    QTest::newRow("hex 0x") << "0x1F" << true << qint64(31);
    QTest::newRow("hex 0X") << "0X10" << true << qint64(16);
    QTest::newRow("negative hex") << "-$10" << true << qint64(-16);
    QTest::newRow("beyond int") << "99999999999" << true << qint64(99999999999);
    QTest::newRow("64-bit maximum") << "9223372036854775807" << true << kMax;
    QTest::newRow("64-bit minimum") << "-9223372036854775808" << true << kMin;
    // One more than the 64-bit maximum. It is still a number and is held at the limit, so a caller
    // can tell "too large" from "not a number".
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << true << kMax;
    QTest::newRow("far beyond 64 bits") << "123456789012345678901234567890" << true << kMax;
    QTest::newRow("far below 64 bits") << "-123456789012345678901234567890" << true << kMin;
    QTest::newRow("hex beyond 64 bits") << "$FFFFFFFFFFFFFFFFFF" << true << kMax;

    // From here on nothing reads as a number; the 0 merely fills the column and is not compared.
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blanks only") << "   " << false << qint64(0);
    QTest::newRow("plus alone") << "+" << false << qint64(0);
    QTest::newRow("minus alone") << "-" << false << qint64(0);
    QTest::newRow("two signs") << "+-5" << false << qint64(0);
    QTest::newRow("blank after sign") << "- 5" << false << qint64(0);
    QTest::newRow("dollar alone") << "$" << false << qint64(0);
    QTest::newRow("0x alone") << "0x" << false << qint64(0);
    QTest::newRow("hex digit without prefix") << "1F" << false << qint64(0);
    // Blanks are allowed in front but not behind, and a line break is refused in either place,
    // although a tab in front is accepted.
    QTest::newRow("trailing blank") << "85 " << false << qint64(0);
    QTest::newRow("line break inside") << "8\n5" << false << qint64(0);
    QTest::newRow("line break after") << "85\n" << false << qint64(0);
    QTest::newRow("line break before") << "\n85" << false << qint64(0);
    QTest::newRow("decimal comma") << "8,5" << false << qint64(0);
    QTest::newRow("decimal point") << "8.5" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    // Unicode classes these as decimal digits too, so a reader built on QChar::isDigit() would let
    // them in. Only 0 to 9 may count.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٨٥") << false << qint64(0);
    QTest::newRow("full-width digits") << QString::fromUtf8("８５") << false << qint64(0);
    QTest::newRow("Devanagari digits") << QString::fromUtf8("८५") << false << qint64(0);
}

void SpinEditTest::readsWholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(qint64, value);
    const std::optional<qint64> read = vcl::readWholeNumber(text);
    // This comparison must come first: QCOMPARE leaves the function when it fails, so an empty
    // result is not dereferenced below.
    QCOMPARE(read.has_value(), number);
    if (number)
        QCOMPARE(*read, value);
}

void SpinEditTest::longTextReadsQuickly()
{
    // 100 000 characters, digits or not, read by the same rule.
    const QString digits(100000, u'7');
    QCOMPARE(vcl::readWholeNumber(digits), std::optional<qint64>(kMax));
    // Length alone must not push the result to the limit: 99 999 zeros and a 5 are still 5.
    QCOMPARE(vcl::readWholeNumber(QString(99999, u'0') + u'5'), std::optional<qint64>(5));
    // The value passes the 64-bit limit long before the end, yet the last character still makes
    // the text no number. A reader may not stop as soon as it overflows.
    QCOMPARE(vcl::readWholeNumber(digits + u'x'), std::nullopt);
}

// Value reports what the text says, not what the range allows: "150" gives 150 with a maximum of
// 99. It is held to the limits of int, and text that is no number gives 0.
void SpinEditTest::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("in range") << "42" << 42;
    QTest::newRow("above the range") << "150" << 150;
    QTest::newRow("below the range") << "-5" << -5;
    QTest::newRow("hex") << "$FF" << 255;
    QTest::newRow("beyond int") << "99999999999" << std::numeric_limits<int>::max();
    QTest::newRow("below int") << "-99999999999" << std::numeric_limits<int>::min();
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("two lines") << "1\n2" << 0;
}

void SpinEditTest::value()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    box_->Text = text;
    QCOMPARE(box_->Value(), value);
}

// The expected results follow one rule: read the text, taking 0 if it is no number, add the
// direction, then bring the sum into 0 to 99. So "abc" up is 0 + 1 = 1, "150" down is 149 and
// becomes 99, and "-20" up is -19 and becomes 0.
void SpinEditTest::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");

    QTest::newRow("up") << "85" << 1 << "86";
    QTest::newRow("down") << "85" << -1 << "84";
    QTest::newRow("up at the top") << "99" << 1 << "99";
    QTest::newRow("down at the bottom") << "0" << -1 << "0";
    QTest::newRow("up from text") << "abc" << 1 << "1";
    QTest::newRow("down from text") << "abc" << -1 << "0";
    QTest::newRow("up from empty") << "" << 1 << "1";
    QTest::newRow("up from two lines") << "5\n6" << 1 << "1";
    // The step writes the result in plain decimal whatever the form before: $10 is 16, so one up
    // is "17".
    QTest::newRow("hex written as decimal") << "$10" << 1 << "17";
    QTest::newRow("signed written plain") << "+7" << -1 << "6";
    QTest::newRow("down from above") << "150" << -1 << "99";
    QTest::newRow("up from above") << "150" << 1 << "99";
    QTest::newRow("up from below") << "-20" << 1 << "0";
    // Held to int, this text reads as the largest int, where adding 1 would overflow. The step
    // must still end at 99, not wrap round to a negative number and land on 0.
    QTest::newRow("up from beyond int") << "99999999999" << 1 << "99";
    QTest::newRow("down from beyond 64 bits") << "99999999999999999999999" << -1 << "99";
    QTest::newRow("down from far below") << "-99999999999999999999999" << -1 << "0";
}

void SpinEditTest::stepping()
{
    QFETCH(QString, text);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    // The Up and Down keys, then the arrow buttons.
    setText(text);
    QTest::keyClick(box_->editor(), direction > 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(box_->Text(), expected);
    // A step leaves the whole new text selected, so the next digit typed replaces it.
    QCOMPARE(box_->editor()->textCursor().selectedText(), expected);
    QVERIFY(window_->keys.isEmpty());

    // The key has already changed the text, so the row's text is put back before the button is
    // tried.
    setText(text);
    // Sent to the window's handle, the click finds its target by position, as a real one does, so
    // this also checks that the button is where arrow() points.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, arrow(direction));
    QCOMPARE(box_->Text(), expected);
}

void SpinEditTest::rapidKeysStayInRange()
{
    // Far more than the 14 steps from 85 to 99, so most of these presses arrive at the limit and
    // must change nothing.
    for (int i = 0; i < 300; ++i)
        QTest::keyClick(box_->editor(), Qt::Key_Up);
    QCOMPARE(box_->Text(), u"99");
    for (int i = 0; i < 300; ++i)
        QTest::keyClick(box_->editor(), Qt::Key_Down);
    QCOMPARE(box_->Text(), u"0");
    for (int i = 0; i < 300; ++i)
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, arrow(1));
    QCOMPARE(box_->Text(), u"99");
}

void SpinEditTest::arrowClick_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("release"); // 1 up, -1 down, 0 off the box
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("value");
    QTest::newRow("up") << 1 << 1 << Qt::LeftButton << 86;
    QTest::newRow("down") << -1 << -1 << Qt::LeftButton << 84;
    // A click counts when it ends on the arrow where it began. Released over the other arrow, it
    // steps in neither direction.
    QTest::newRow("up, released over down") << 1 << -1 << Qt::LeftButton << 85;
    QTest::newRow("down, released over up") << -1 << 1 << Qt::LeftButton << 85;
    QTest::newRow("up, released off the box") << 1 << 0 << Qt::LeftButton << 85;
    QTest::newRow("right button") << 1 << 1 << Qt::RightButton << 85;
}

void SpinEditTest::arrowClick()
{
    QFETCH(int, press);
    QFETCH(int, release);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, value);
    QWindow *handle = window_->windowHandle();
    // About (139, 20), while the box ends at x = 82, so this release is clear of both arrows.
    const QPoint away = other_->geometry().center();
    QTest::mouseMove(handle, arrow(press));
    QTest::mousePress(handle, button, {}, arrow(press));
    QCOMPARE(box_->Value(), 85); // nothing yet: a click steps on release
    const QPoint to = release ? arrow(release) : away;
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, button, {}, to);
    QCOMPARE(box_->Value(), value);
}

// The focus must move on the press, before any step; the release then completes an ordinary click,
// 85 to 84.
void SpinEditTest::pressingAnArrowFocusesTheBox()
{
    other_->setFocus();
    QVERIFY(!box_->editor()->hasFocus());
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, arrow(-1));
    QVERIFY(box_->editor()->hasFocus());
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, arrow(-1));
    QCOMPARE(box_->Value(), 84);
}

// The repeat runs on a timer; the test fires it instead of waiting.
void SpinEditTest::heldArrowRepeats()
{
    QWindow *handle = window_->windowHandle();
    // Found by type, as the box's first QTimer child. A second timer inside the box could make
    // this pick the wrong one.
    auto *timer = box_->findChild<QTimer *>();
    QVERIFY(timer);
    auto fire = [timer] {
        QVERIFY(timer->isActive());
        // A QTimer emits its timeout only for a timer event carrying its own id, so the id is read
        // anew for each tick: changing the interval of a running timer can give it another.
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    };
    setText("10");
    QTest::mouseMove(handle, arrow(1));
    QTest::mousePress(handle, Qt::LeftButton, {}, arrow(1));
    // The first wait is longer, so that an ordinary click does not repeat; the first tick then
    // shortens the interval to 100 ms.
    QCOMPARE(timer->interval(), 400);
    fire();
    QCOMPARE(box_->Value(), 11);
    QCOMPARE(timer->interval(), 100);
    fire();
    fire();
    QCOMPARE(box_->Value(), 13);
    // Off the arrow the repeat pauses, and goes on when the pointer is back.
    QTest::mouseMove(handle, arrow(-1));
    // fire() also requires the timer to be active, so the pause means ticks that do nothing, not a
    // stopped timer. The down arrow under the pointer does not step either, as the press began on
    // up.
    fire();
    QCOMPARE(box_->Value(), 13);
    QTest::mouseMove(handle, arrow(1));
    fire();
    QCOMPARE(box_->Value(), 14);
    // Released over the arrow: one step more, and the repeat stops.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, arrow(1));
    QCOMPARE(box_->Value(), 15);
    QVERIFY(!timer->isActive());
}

void SpinEditTest::heldArrowRepeatsOnItsOwn()
{
    QWindow *handle = window_->windowHandle();
    QTest::mouseMove(handle, arrow(1));
    QTest::mousePress(handle, Qt::LeftButton, {}, arrow(1));
    // The first step after the delay, then more at the repeat's pace; it
    // may have stepped again by the time it is seen.
    QTRY_VERIFY_WITH_TIMEOUT(box_->Value() >= 88, 2000);
    // Leaving the arrow before the release keeps the release from adding a step of its own.
    QTest::mouseMove(handle, other_->geometry().center());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, other_->geometry().center());
    const int held = box_->Value();
    // Longer than the 100 ms repeat, so a timer still running would show up as a changed value.
    QVERIFY(waits::holdsFor(150, [&] { return box_->Value() == held; }));
}

void SpinEditTest::heldArrowForLongStaysInRange()
{
    QWindow *handle = window_->windowHandle();
    auto *timer = box_->findChild<QTimer *>();
    // Up runs from 85 to 99; down then starts from that 99. The release over the arrow adds one
    // more step, which must stop at the limit too.
    for (int direction : {1, -1}) {
        QTest::mouseMove(handle, arrow(direction));
        QTest::mousePress(handle, Qt::LeftButton, {}, arrow(direction));
        // A minute held down.
        for (int i = 0; i < 600; ++i) {
            QTimerEvent tick(timer->timerId());
            QCoreApplication::sendEvent(timer, &tick);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {}, arrow(direction));
        QCOMPARE(box_->Text(), direction > 0 ? u"99" : u"0");
    }
}

// The filter judges single characters, not the text they make: digits, signs and the locale's
// decimal separator pass. "85," is therefore typed without objection although it does not read as
// a number.
void SpinEditTest::typedCharacters_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");

    const Qt::KeyboardModifiers none;
    // "85" with the cursor at 2 (the end) or 0.
    QTest::newRow("digit") << Qt::Key_5 << "5" << none << 2 << "855";
    QTest::newRow("keypad digit") << Qt::Key_1 << "1" << Qt::KeyboardModifiers(Qt::KeypadModifier) << 2 << "851";
    QTest::newRow("plus") << Qt::Key_Plus << "+" << none << 0 << "+85";
    QTest::newRow("minus") << Qt::Key_Minus << "-" << none << 0 << "-85";
    QTest::newRow("decimal separator") << Qt::Key_Comma << "," << none << 2 << "85,";
    QTest::newRow("backspace") << Qt::Key_Backspace << "\b" << none << 2 << "8";
    // Backspace and Delete arrive with control characters as their text, so a filter that looks at
    // the text alone would refuse them.
    QTest::newRow("delete") << Qt::Key_Delete << "\x7f" << none << 0 << "5";

    QTest::newRow("point, not the separator here") << Qt::Key_Period << "." << none << 2 << "85";
    QTest::newRow("letter") << Qt::Key_A << "a" << none << 2 << "85";
    QTest::newRow("hex letter") << Qt::Key_F << "F" << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << "85";
    // Refused when typed, although "$1F" reads as 31; hex gets in by pasting or by assigning Text.
    QTest::newRow("dollar") << Qt::Key_Dollar << "$" << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << "85";
    QTest::newRow("space") << Qt::Key_Space << " " << none << 2 << "85";
    // These rows come without a usable key code, so the character itself has to be what is
    // refused.
    QTest::newRow("Czech letter") << Qt::Key_unknown << QString::fromUtf8("ř") << none << 2 << "85";
    QTest::newRow("Arabic-Indic digit") << Qt::Key_unknown << QString::fromUtf8("٥") << none << 2 << "85";
    QTest::newRow("full-width digit") << Qt::Key_unknown << QString::fromUtf8("５") << none << 2 << "85";
    // One character to the user but two UTF-16 units in the event's text, so a filter cannot count
    // on a length of one.
    QTest::newRow("outside the basic plane") << Qt::Key_unknown << QString::fromUtf8("😀") << none << 2 << "85";
    // The editor can hold several lines, so without the filter Enter would break the text in two
    // and it would no longer read as a number.
    QTest::newRow("Enter") << Qt::Key_Return << "\r" << none << 2 << "85";
    QTest::newRow("keypad Enter") << Qt::Key_Enter << "\r" << Qt::KeyboardModifiers(Qt::KeypadModifier) << 2 << "85";
    QTest::newRow("Shift+Enter") << Qt::Key_Return << "\r" << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << "85";
    QTest::newRow("Ctrl+Enter") << Qt::Key_Return << "\n" << Qt::KeyboardModifiers(Qt::ControlModifier) << 2 << "85";
    QTest::newRow("Esc") << Qt::Key_Escape << "\x1b" << none << 2 << "85";
}

void SpinEditTest::typedCharacters()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, cursor);
    QFETCH(QString, expected);
    QTextCursor at = box_->editor()->textCursor();
    at.setPosition(cursor);
    // textCursor() returns a copy; moving it has no effect on the editor until it is set back.
    box_->editor()->setTextCursor(at);
    QTest::sendKeyEvent(QTest::Click, box_->editor(), key, text, modifiers);
    QCOMPARE(box_->Text(), expected);
    // Refused or taken, no key goes on to the window: Enter clicks nothing.
    QVERIFY(window_->keys.isEmpty());
}

// Pasted text goes in whole, and leaving the box rewrites it only if it is a number outside the
// range. So "$FF", 255, becomes "99", while "0x1a", 26, keeps its form and "abc" stays as it is.
void SpinEditTest::pasteIsNotFiltered_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("afterLeaving");

    const QString longNumber(100000, u'9');
    const QString longText(100000, u'q');
    QTest::newRow("number") << "42" << 42 << "42";
    QTest::newRow("hex") << "$FF" << 255 << "99";
    QTest::newRow("0x hex") << "0x1a" << 26 << "0x1a";
    QTest::newRow("letters") << "abc" << 0 << "abc";
    QTest::newRow("plus alone") << "+" << 0 << "+";
    QTest::newRow("minus alone") << "-" << 0 << "-";
    QTest::newRow("two lines") << "4\n2" << 0 << "4\n2";
    QTest::newRow("many lines") << QString("1\n").repeated(1000) << 0 << QString("1\n").repeated(1000);
    QTest::newRow("beyond 64 bits") << "123456789012345678901234567890" << std::numeric_limits<int>::max() << "99";
    QTest::newRow("below 64 bits") << "-123456789012345678901234567890" << std::numeric_limits<int>::min() << "0";
    QTest::newRow("100 000 digits") << longNumber << std::numeric_limits<int>::max() << "99";
    QTest::newRow("100 000 letters") << longText << 0 << longText;
    QTest::newRow("non-Latin digits") << QString::fromUtf8("٨٥") << 0 << QString::fromUtf8("٨٥");
}

void SpinEditTest::pasteIsNotFiltered()
{
    QFETCH(QString, pasted);
    QFETCH(int, value);
    QFETCH(QString, afterLeaving);
    QApplication::clipboard()->setText(pasted);
    // The paste then replaces the 85 instead of joining it.
    box_->editor()->selectAll();
    QTest::keyClick(box_->editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box_->Text(), pasted);
    QCOMPARE(box_->Value(), value);
    // Tab has to move the focus on, not put a tab character into the text.
    QTest::keyClick(box_->editor(), Qt::Key_Tab);
    QVERIFY(other_->hasFocus());
    QCOMPARE(box_->Text(), afterLeaving);
}

void SpinEditTest::leavingBringsIntoRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterLeaving");
    QTest::newRow("in range") << "50"
                              << "50";
    QTest::newRow("above") << "150"
                           << "99";
    QTest::newRow("below") << "-5"
                           << "0";
    QTest::newRow("too long for int") << "99999999999"
                                      << "99";
    QTest::newRow("too long for int, negative") << "-99999999999"
                                                << "0";
    // A number already in range is not rewritten, so the sign stays; a step, by contrast, would
    // write it plain.
    QTest::newRow("signed in range") << "+7"
                                     << "+7";
    QTest::newRow("lone sign") << "-"
                               << "-";
    QTest::newRow("decimal number") << "1,5"
                                    << "1,5";
    QTest::newRow("empty") << ""
                           << "";
}

void SpinEditTest::leavingBringsIntoRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, afterLeaving);
    // Typed in, then left by Tab, and once more by a click elsewhere.
    box_->editor()->selectAll();
    QTest::keyClick(box_->editor(), Qt::Key_Backspace);
    // Goes through the filter one key at a time, so this table can hold only characters that may
    // be typed.
    QTest::keyClicks(box_->editor(), typed);
    QCOMPARE(box_->Text(), typed);
    QTest::keyClick(box_->editor(), Qt::Key_Tab);
    QCOMPARE(box_->Text(), afterLeaving);

    // The focus is still in the other field after the Tab, so the text is set from outside and the
    // box entered again; the click then gives it a second way to be left.
    box_->Text = typed;
    box_->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, other_->geometry().center());
    QVERIFY(other_->hasFocus());
    QCOMPARE(box_->Text(), afterLeaving);
}

// Qt sends a focus-out event when the window loses activation too. The box must tell that from
// moving to another field, or a half-typed 150 would turn into 99 whenever the user looked at
// another window.
void SpinEditTest::switchingWindowsKeepsTheText()
{
    setText("150");
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QCOMPARE(box_->Text(), u"150");
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // Qt gives the focus back to the widget that had it, so the user can go on typing where they
    // stopped.
    QVERIFY(box_->editor()->hasFocus());
    QCOMPARE(box_->Text(), u"150");
}

void SpinEditTest::enteringByTabSelectsAll()
{
    other_->setFocus();
    // The other field is last in the tab order, so Tab wraps round to the box.
    QTest::keyClick(other_, Qt::Key_Tab);
    QVERIFY(box_->editor()->hasFocus());
    QCOMPARE(box_->editor()->textCursor().selectedText(), u"85");
    // A click puts the cursor where it lands and selects nothing.
    other_->setFocus();
    // The editor takes its mouse events through its viewport, so the click is sent there.
    QTest::mouseClick(box_->editor()->viewport(), Qt::LeftButton, {}, QPoint(5, 20));
    QVERIFY(box_->editor()->hasFocus());
    // The selection made by the earlier Tab must be gone, and entering by mouse must not select
    // everything again.
    QCOMPARE(box_->editor()->textCursor().selectedText(), QString());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(SpinEditTest)
#include "tst_spinedit.moc"
