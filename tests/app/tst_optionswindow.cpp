// The options window's fields and buttons, and what they apply to the
// question window.

#include "windows.h"

#include <QFontInfo>
#include <QImage>
#include <QPlainTextEdit>

using namespace testing;

// Each test starts with new windows, the question answered and the options window open. Most
// change the fields, press a button and then compare the question window's colour and font with
// what was chosen or with the designed values.
class OptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { destroyWindows(); }

    void startsWithTheDesignedValues();
    void holdsItsValuesBeforeItIsShown();
    void applyButtons_data();
    void applyButtons();
    void applyUnchangedOnlyBlackensTheText();
    void stornoAppliesNothing();
    void settingsSurviveHiding();
    void firstShowFocusesOk();
    void closeRequestHides();

private:
    void chooseSettings();
};

void OptionsWindow::init()
{
    createWindows();
    // Answer, then open the options as a person would.
    press(Qt::Key_Space);
    clickOn(Form1->moznosti);
    // Wait for activation, as the tests go on to send keys and read the focus.
    QVERIFY(QTest::qWaitForWindowActive(Form2));
}

// Fills the fields with values that all differ from the designed black, clBtnFace and 85, so both
// applying and not applying can be seen. The question window is left untouched until something
// applies them.
void OptionsWindow::chooseSettings()
{
    Form2->textb_edit->Selected = clRed;
    Form2->barva_edit->Selected = clYellow;
    Form2->SpinEdit1->Text = "30";
}

void OptionsWindow::startsWithTheDesignedValues()
{
    QCOMPARE(Form2->windowTitle(), u"Možnosti programu Kvirdla 1.0");
    QCOMPARE(Form2->barva_edit->Selected(), clBtnFace);
    QCOMPARE(Form2->textb_edit->Selected(), clBlack);
    QCOMPARE(Form2->SpinEdit1->Value(), 85);
    QCOMPARE(Form2->Edit1->Text(), u"Učím se dobře?");
    QCOMPARE(Form2->Edit2->Text(), u"Děkuji");
    QCOMPARE(Form2->barva_edit->count(), 50);
    QCOMPARE(Form1->Label1->Font->Size(), 85);
    // The height is the size turned from points into pixels at 96 to the inch, with a minus sign:
    // 85 * 96 / 72 = 113.3, so -113.
    QCOMPARE(Form1->Label1->Font->Height(), -113);
    // The label starts with clWindowText though the picker shows clBlack, so applying unchanged
    // settings still changes this colour.
    QCOMPARE(Form1->Label1->Font->Color(), clWindowText);
}

// Made at start, shown only when asked for: its fields hold their values
// from the start, and once shown the size box draws its number in its own
// face and size.
void OptionsWindow::holdsItsValuesBeforeItIsShown()
{
    // init() has already shown the options window, so a new pair is needed to see it before its
    // first showing.
    destroyWindows();
    createWindows();
    QVERIFY(!Form2->isVisible());
    // internalWinId() just reports the native window; winId() would create one and spoil the
    // check.
    QVERIFY(!Form2->internalWinId()); // no window of the desktop's yet
    QCOMPARE(Form2->SpinEdit1->Value(), 85);
    QCOMPARE(Form2->SpinEdit1->Text(), u"85");
    QCOMPARE(Form2->Edit1->Text(), u"Učím se dobře?");
    QCOMPARE(Form2->Edit2->Text(), u"Děkuji");
    QCOMPARE(Form2->barva_edit->Selected(), clBtnFace);
    QCOMPARE(Form2->textb_edit->Selected(), clBlack);

    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->SpinEdit1->editor()->toPlainText(), u"85");
    const QFont number = Form2->SpinEdit1->editor()->font();
    QCOMPARE(number.pixelSize(), 43);
    // QFontInfo tells which family is really used after font matching, where QFont would repeat
    // the one asked for. The test needs that font installed.
    QCOMPARE(QFontInfo(number).family(), u"Liberation Sans");
}

void OptionsWindow::applyButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("OK") << "OK" << false;
    QTest::newRow("Použít") << "BitBtn2" << true;
    // "Enter" is no control's name; it selects the last branch of applyButtons().
    QTest::newRow("Enter in an edit field") << "Enter" << false;
}

void OptionsWindow::applyButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, staysOpen);
    chooseSettings();
    if (button == u"OK")
        clickOn(Form2->OK);
    else if (button == u"BitBtn2")
        clickOn(Form2->BitBtn2);
    else {
        // Edit1 is no button, so Enter there goes to the default button, OK.
        Form2->Edit1->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
    }
    QCOMPARE(Form2->isVisible(), staysOpen);
    QCOMPARE(Form1->Label1->Font->Color(), clRed);
    QCOMPARE(Form1->Color(), clYellow);
    QCOMPARE(Form1->Label1->Font->Size(), 30);
    // 30 * 96 / 72 = 40.
    QCOMPARE(Form1->Label1->Font->Height(), -40);

    // What the person sees: a yellow window, red text.
    const QImage shot = Form1->grab().toImage();
    // The point lies near the left edge, where the bare background must show.
    QCOMPARE(QColor(shot.pixel(4, 600)), QColor(Qt::yellow));
    const QImage label = Form1->Label1->widget()->grab().toImage();
    bool red = false;
    // Looks for one pixel of pure red and stops at the first. Smoothed letter edges blend with the
    // yellow, so most likely a pixel inside a stroke matches.
    for (int y = 0; y < label.height() && !red; ++y)
        for (int x = 0; x < label.width() && !red; ++x)
            red = QColor(label.pixel(x, y)) == QColor(Qt::red);
    QVERIFY(red);
    // The label must have shrunk to one line of the new font.
    QCOMPARE(Form1->Label1->widget()->height(), QFontMetrics(Form1->Label1->widget()->font()).height());
}

void OptionsWindow::applyUnchangedOnlyBlackensTheText()
{
    clickOn(Form2->BitBtn2);
    // The colour changes from clWindowText to the picker's clBlack; the background and size are
    // applied with the values they already had.
    QCOMPARE(Form1->Label1->Font->Color(), clBlack);
    QCOMPARE(Form1->Color(), clBtnFace);
    QCOMPARE(Form1->Label1->Font->Size(), 85);
}

void OptionsWindow::stornoAppliesNothing()
{
    chooseSettings();
    clickOn(Form2->Storno);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form1->Label1->Font->Color(), clWindowText);
    QCOMPARE(Form1->Color(), clBtnFace);
    QCOMPARE(Form1->Label1->Font->Size(), 85);

    // The changes stay in the fields for a later OK.
    clickOn(Form1->moznosti);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    // Hides the window a second time, so the choices must outlast two rounds before OK applies
    // them.
    press(Qt::Key_Escape); // Storno again
    QVERIFY(!Form2->isVisible());
    clickOn(Form1->moznosti);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(Form2->textb_edit->Selected(), clRed);
    clickOn(Form2->OK);
    QCOMPARE(Form1->Color(), clYellow);
}

void OptionsWindow::settingsSurviveHiding()
{
    Form2->Edit1->Text = "Otázka";
    Form2->SpinEdit1->Text = "abc";
    clickOn(Form2->Storno);
    clickOn(Form1->moznosti);
    QCOMPARE(Form2->Edit1->Text(), u"Otázka");
    QCOMPARE(Form2->SpinEdit1->Text(), u"abc");
    // Text keeps what was written, while Value reads 0 because there is no number in it.
    QCOMPARE(Form2->SpinEdit1->Value(), 0);
}

void OptionsWindow::firstShowFocusesOk()
{
    QCOMPARE(focusName(Form2), u"OK");
    // From OK the three Tabs pass Storno and BitBtn2 and stop on Edit1.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(Form2), u"Edit1");
    // The click itself moves the focus from Edit1 to Storno, so that is where it must return.
    clickOn(Form2->Storno);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    clickOn(Form1->moznosti);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(focusName(Form2), u"Storno"); // the focus it had when hidden
}

void OptionsWindow::closeRequestHides()
{
    chooseSettings();
    // Either answer from close() will do, provided the window is hidden afterwards.
    QVERIFY(Form2->close() || !Form2->isVisible());
    QVERIFY(!Form2->isVisible());
    QVERIFY(!Application->terminated());
    // Yellow was waiting in the picker, so an unchanged background shows that closing applied
    // nothing.
    QCOMPARE(Form1->Color(), clBtnFace);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

KVIRDLA_TEST_MAIN(OptionsWindow)
#include "tst_optionswindow.moc"
