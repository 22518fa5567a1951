// The options window from the keyboard alone: focus order, Tab, the arrow
// keys' cycle, Space, Enter and Esc, the open colour list, the spin box, the
// focus kept across hiding, and the close request.

#include "windows.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QPlainTextEdit>

using namespace testing;

namespace {

// The arrow keys' cycle, frames and static texts included.
const QStringList kArrowCycle = {
    "RadioGroup1", "OK",          "Storno", "BitBtn2",    "RadioGroup3", "Edit1",      "SpinEdit1",
    "StaticText1", "StaticText2", "Edit2",  "barva_edit", "StaticText3", "textb_edit", "StaticText4",
};

// The Tab order, which leaves out the frames and static texts of the arrow cycle. It must begin
// with OK, since the Tab test starts where init() leaves the focus and counts from index 0.
const QStringList kFocusOrder = {
    "OK", "Storno", "BitBtn2", "Edit1", "SpinEdit1", "Edit2", "barva_edit", "textb_edit",
};

// Looks a control up by its object name, at any depth inside the options window. A misspelt name
// ends the whole run through qFatal, so callers use the result without a null check.
QWidget *control(const QString &name)
{
    auto *widget = Form2->findChild<QWidget *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// Which button the keys clicked, told by what the person sees: "OK"
// applies and hides, "Použít" applies, "Storno" hides.
QString outcome()
{
    // Red works as a marker: init() puts clRed in textb_edit while the label still has
    // clWindowText, so a red label means the settings were applied. A test that picks another text
    // colour can't rely on this function. The label stays red once applied, so the answer covers
    // everything since init(), not just the last key.
    const bool applied = Form1->Label1->Font->Color() == clRed;
    const bool shown = Form2->isVisible();
    if (applied)
        return shown ? QStringLiteral("Použít") : QStringLiteral("OK");
    // A hidden window with an unchanged label reads as "Storno", whether the button, Esc or a
    // close request hid it.
    return shown ? QStringLiteral("nothing") : QStringLiteral("Storno");
}

// Handles the line edits by name; for any other existing control it answers with the selection of
// SpinEdit1, whatever name was passed.
QString selectedText(const QString &name)
{
    QWidget *widget = control(name);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->selectedText();
    return Form2->SpinEdit1->editor()->textCursor().selectedText();
}

// Empties the selections of the three text fields, so that a selection found afterwards must come
// from the key pressed since.
void clearSelections()
{
    Form2->Edit1->deselect();
    Form2->Edit2->deselect();
    // textCursor() returns a copy. Clearing its selection changes nothing on the screen until the
    // copy is handed back with setTextCursor().
    QTextCursor cursor = Form2->SpinEdit1->editor()->textCursor();
    cursor.clearSelection();
    Form2->SpinEdit1->editor()->setTextCursor(cursor);
}

} // namespace

// Each test function, and each row of a _data table, runs between its own init() and cleanup(), so
// it gets new windows and no focus, text or colour carries over from the row before. The tests
// send keys or clicks, then read the result from focusName(), outcome() and the fields.
class OptionsKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { destroyWindows(); }

    void tabWalksTheFocusOrder();
    void arrowCycle_data();
    void arrowCycle();
    void arrowsSkipHiddenControls();
    void arrowsInsideFieldsStayThere();
    void space_data();
    void space();
    void enter_data();
    void enter();
    void escape_data();
    void escape();
    void openListTakesEnterAndEsc_data();
    void openListTakesEnterAndEsc();
    void focusIsRememberedAcrossHiding_data();
    void focusIsRememberedAcrossHiding();
    void keyboardEntrySelectsAll_data();
    void keyboardEntrySelectsAll();
    void clickEntrySelectsNothing();
    void closeRequestHidesAndAppliesNothing();
    void spinBoxRangeBeforeApplying_data();
    void spinBoxRangeBeforeApplying();
    void typingWhileTheListIsOpen();

private:
    // Shows the options window again from the question window after a test has hidden it.
    void reopen();
};

// Brings the program to the state the tests assume: question answered, options window open and
// active, focus on OK, red waiting in the text colour picker. If a check fails here, Qt Test skips
// the test function itself.
void OptionsKeyboard::init()
{
    createWindows();
    press(Qt::Key_Space); // answer
    clickOn(Form1->moznosti);
    // Focus moves inside a window take effect only while it is active, and activation comes from
    // the desktop some time after the click.
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(focusName(Form2), u"OK");
    // The marker that outcome() looks for. It sits in the picker only; the label turns red when
    // something applies the settings.
    Form2->textb_edit->Selected = clRed;
}

// The checks in here return from this helper alone. After a failure the calling test still runs
// on, though it is already marked as failed.
void OptionsKeyboard::reopen()
{
    // Hiding the options window gives activation back to the question window with a delay, so wait
    // for that before clicking in it.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    clickOn(Form1->moznosti);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
}

void OptionsKeyboard::tabWalksTheFocusOrder()
{
    // Eight names, so i runs from 1 to 8: the first Tab leads to index 1, Storno, and the eighth
    // to 8 % 8 = 0, back on OK. That last step checks the wrap at the end.
    for (int i = 1; i <= kFocusOrder.size(); ++i) {
        press(Qt::Key_Tab);
        QCOMPARE(focusName(Form2), kFocusOrder[i % kFocusOrder.size()]);
    }
    // Starting on OK again, the first Shift+Tab must wrap back to index 7, textb_edit, and the
    // eighth must end on OK.
    for (int i = kFocusOrder.size() - 1; i >= 0; --i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(Form2), kFocusOrder[i]);
    }
    // Shift+Tab can reach a program either as Key_Tab with Shift, as in the loop above, or as
    // Key_Backtab. Both have to step backwards.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(Form2), kFocusOrder.last());
    // Passing over the buttons must not click them.
    QCOMPARE(outcome(), u"nothing");
}

// Builds four rows for each control that doesn't use the arrows itself: 14 names less 5 fields
// gives 9 controls and 36 rows.
void OptionsKeyboard::arrowCycle_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("to");
    const qsizetype n = kArrowCycle.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString &from = kArrowCycle[i];
        // SpinEdit1 is named on its own because it neither starts with "Edit" nor ends with
        // "_edit". The skipped fields still serve as targets of their neighbours' rows.
        if (from.startsWith(u"Edit") || from.endsWith(u"_edit") || from == u"SpinEdit1")
            continue; // fields use the arrows themselves
        // The modulus closes the circle: after StaticText4 at index 13 comes 14 % 14 = 0,
        // RadioGroup1.
        const QString &next = kArrowCycle[(i + 1) % n];
        // n is added before the subtraction because i is signed: for i = 0 this gives 13 % 14 =
        // 13, StaticText4, where -1 % 14 would stay -1 and index outside the list.
        const QString &previous = kArrowCycle[(i + n - 1) % n];
        for (auto [key, name, to] :
             {std::tuple{Qt::Key_Right, "Right", next}, std::tuple{Qt::Key_Down, "Down", next},
              std::tuple{Qt::Key_Left, "Left", previous}, std::tuple{Qt::Key_Up, "Up", previous}})
            QTest::addRow("%s %s", qPrintable(from), name) << from << key << to;
    }
}

void OptionsKeyboard::arrowCycle()
{
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(QString, to);
    control(from)->setFocus(Qt::OtherFocusReason);
    // Makes sure the control took the focus; otherwise the key would be sent from somewhere else
    // and the row would test another step.
    QCOMPARE(focusName(Form2), from);
    press(key);
    QCOMPARE(focusName(Form2), to);
    QCOMPARE(outcome(), u"nothing");
}

void OptionsKeyboard::arrowsSkipHiddenControls()
{
    // BitBtn2 stands between Storno and RadioGroup3 in the cycle, so with it hidden the two become
    // neighbours in both directions.
    Form2->BitBtn2->Visible = false;
    Form2->Storno->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Right);
    QCOMPARE(focusName(Form2), u"RadioGroup3");
    press(Qt::Key_Left);
    QCOMPARE(focusName(Form2), u"Storno");
}

void OptionsKeyboard::arrowsInsideFieldsStayThere()
{
    Form2->Edit1->setFocus(Qt::OtherFocusReason);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        press(key);
    QCOMPARE(focusName(Form2), u"Edit1");

    // The spin box steps with Up and Down.
    Form2->SpinEdit1->setFocus(Qt::OtherFocusReason);
    // The value starts at 85, so two steps up give 87 and one down gives 86.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(Form2->SpinEdit1->Value(), 87);
    press(Qt::Key_Down);
    QCOMPARE(Form2->SpinEdit1->Value(), 86);
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    QCOMPARE(focusName(Form2), u"SpinEdit1");

    // The closed picker moves its selection.
    Form2->barva_edit->setFocus(Qt::OtherFocusReason);
    // The picker starts on clBtnFace. One Down reaches the next colour, clBtnHighlight; of the two
    // Ups, the first returns to clBtnFace and the second goes on to clBackground.
    press(Qt::Key_Down);
    QCOMPARE(Form2->barva_edit->currentText(), u"clBtnHighlight");
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(Form2->barva_edit->currentText(), u"clBackground");
    QCOMPARE(focusName(Form2), u"barva_edit");
}

void OptionsKeyboard::space_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("OK") << "OK"
                        << "OK";
    QTest::newRow("Storno") << "Storno"
                            << "Storno";
    QTest::newRow("Použít") << "BitBtn2"
                            << "Použít";
    // Space acts on the focused button alone. On a static text or a frame it does not fall through
    // to the default button, as Enter does.
    QTest::newRow("static text") << "StaticText1"
                                 << "nothing";
    QTest::newRow("frame") << "RadioGroup3"
                           << "nothing";
}

void OptionsKeyboard::space()
{
    QFETCH(QString, focus);
    QFETCH(QString, clicked);
    control(focus)->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(outcome(), clicked);
}

void OptionsKeyboard::enter_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("clicked");

    // A default-made flags value holds no modifier.
    const Qt::KeyboardModifiers none;
    // The focused button; anywhere else the default button, OK.
    QTest::newRow("on OK") << "OK" << Qt::Key_Return << none << "OK";
    QTest::newRow("on Storno") << "Storno" << Qt::Key_Return << none << "Storno";
    QTest::newRow("on Použít") << "BitBtn2" << Qt::Key_Return << none << "Použít";
    QTest::newRow("in the question") << "Edit1" << Qt::Key_Return << none << "OK";
    QTest::newRow("in the thanks") << "Edit2" << Qt::Key_Return << none << "OK";
    QTest::newRow("on a closed picker") << "barva_edit" << Qt::Key_Return << none << "OK";
    QTest::newRow("on a frame") << "RadioGroup1" << Qt::Key_Return << none << "OK";
    QTest::newRow("on a static text") << "StaticText4" << Qt::Key_Return << none << "OK";
    // The keypad's Enter is a key of its own and carries KeypadModifier, which must not count as a
    // held Shift, Ctrl or Alt.
    QTest::newRow("keypad, in the question")
        << "Edit1" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << "OK";
    QTest::newRow("keypad, on Storno") << "Storno" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                       << "Storno";
    // In the spin box Enter is refused.
    QTest::newRow("in the spin box") << "SpinEdit1" << Qt::Key_Return << none << "nothing";
    QTest::newRow("keypad, in the spin box")
        << "SpinEdit1" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << "nothing";
    // With Shift, Ctrl or Alt held nothing is clicked.
    for (auto [name, modifier] : {std::pair{"Shift", Qt::ShiftModifier}, std::pair{"Ctrl", Qt::ControlModifier},
                                  std::pair{"Alt", Qt::AltModifier}}) {
        // The modifier is wrapped because Qt Test checks the type of each cell: the column holds
        // Qt::KeyboardModifiers, and the bare enum value is another type.
        QTest::addRow("%s, on OK", name) << "OK" << Qt::Key_Return << Qt::KeyboardModifiers(modifier) << "nothing";
        QTest::addRow("%s, on Storno", name)
            << "Storno" << Qt::Key_Return << Qt::KeyboardModifiers(modifier) << "nothing";
        QTest::addRow("%s, in the question", name)
            << "Edit1" << Qt::Key_Return << Qt::KeyboardModifiers(modifier) << "nothing";
    }
}

void OptionsKeyboard::enter()
{
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, clicked);
    control(focus)->setFocus(Qt::OtherFocusReason);
    press(key, modifiers);
    QCOMPARE(outcome(), clicked);
    // The box is edited in a text editor that could take a line break, so a refused Enter must
    // also leave its text alone.
    if (focus == u"SpinEdit1")
        QCOMPARE(Form2->SpinEdit1->Text(), u"85"); // no line break either
}

void OptionsKeyboard::escape_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("clicked");
    const Qt::KeyboardModifiers none;
    // Esc acts as Storno from the other 13 controls of the arrow cycle, frames and static texts
    // included, whichever of them has the focus.
    for (const QString &name : kArrowCycle) {
        if (name != u"SpinEdit1")
            QTest::addRow("on %s", qPrintable(name)) << name << none << "Storno";
    }
    // As with Enter, the spin box keeps Esc from the window, which stays open.
    QTest::newRow("in the spin box") << "SpinEdit1" << none << "nothing";
    for (auto [name, modifier] : {std::pair{"Shift", Qt::ShiftModifier}, std::pair{"Ctrl", Qt::ControlModifier},
                                  std::pair{"Alt", Qt::AltModifier}}) {
        QTest::addRow("%s, on OK", name) << "OK" << Qt::KeyboardModifiers(modifier) << "nothing";
        QTest::addRow("%s, in the question", name) << "Edit1" << Qt::KeyboardModifiers(modifier) << "nothing";
    }
}

void OptionsKeyboard::escape()
{
    QFETCH(QString, focus);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, clicked);
    // Something to apply, were it wrongly applied.
    Form2->textb_edit->Selected = clRed;
    control(focus)->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Escape, modifiers);
    QCOMPARE(outcome(), clicked);
    // Stricter than outcome(), which tells red from not red: the label must still have its first
    // colour, not just some other one.
    QCOMPARE(Form1->Label1->Font->Color(), clWindowText);
}

void OptionsKeyboard::openListTakesEnterAndEsc_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Enter picks the row") << Qt::Key_Return << "clBtnHighlight";
    QTest::newRow("keypad Enter picks the row") << Qt::Key_Enter << "clBtnHighlight";
    // Down has already moved the list's current row to clBtnHighlight when Esc comes, so the
    // picker must go back to the colour it had before opening.
    QTest::newRow("Esc keeps the colour") << Qt::Key_Escape << "clBtnFace";
}

void OptionsKeyboard::openListTakesEnterAndEsc()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, selected);
    Form2->barva_edit->setFocus(Qt::TabFocusReason);
    // Alt+Down opens the list, where a plain Down would change the colour of the closed picker.
    press(Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *list = Form2->barva_edit->view();
    // The list may show only after further events, so this keeps the event loop running until it
    // does or the wait times out.
    QTRY_VERIFY(list->isVisible());
    press(Qt::Key_Down);
    press(key);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(Form2->barva_edit->currentText(), selected);
    // The key went to the list alone: the window is still shown and nothing was applied.
    QCOMPARE(outcome(), u"nothing");
    QCOMPARE(focusName(Form2), u"barva_edit");
    // Closed again, the picker hands Enter to the window.
    press(Qt::Key_Return);
    QCOMPARE(outcome(), u"OK");
}

void OptionsKeyboard::focusIsRememberedAcrossHiding_data()
{
    QTest::addColumn<QString>("focus");
    // Frames and static texts are included, since the arrow keys can leave the focus on them too.
    for (const QString &name : kArrowCycle)
        QTest::newRow(qPrintable(name)) << name;
}

void OptionsKeyboard::focusIsRememberedAcrossHiding()
{
    QFETCH(QString, focus);
    control(focus)->setFocus(Qt::OtherFocusReason);
    Form2->windowHandle()->close(); // the desktop's close request
    QVERIFY(!Form2->isVisible());
    reopen();
    QCOMPARE(focusName(Form2), focus);
}

// Each row starts on a neighbour of the field, by kFocusOrder for Tab and by kArrowCycle for the
// arrows, so a single key press enters it.
void OptionsKeyboard::keyboardEntrySelectsAll_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("selected");
    const Qt::KeyboardModifiers none;
    const QString question = QStringLiteral("Učím se dobře?");
    QTest::newRow("Tab into the question") << "BitBtn2" << Qt::Key_Tab << none << "Edit1" << question;
    QTest::newRow("Tab into the spin box") << "Edit1" << Qt::Key_Tab << none << "SpinEdit1"
                                           << "85";
    QTest::newRow("Tab into the thanks") << "SpinEdit1" << Qt::Key_Tab << none << "Edit2"
                                         << "Děkuji";
    QTest::newRow("Shift+Tab into the thanks")
        << "barva_edit" << Qt::Key_Tab << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Edit2"
        << "Děkuji";
    QTest::newRow("Shift+Tab into the spin box")
        << "Edit2" << Qt::Key_Tab << Qt::KeyboardModifiers(Qt::ShiftModifier) << "SpinEdit1"
        << "85";
    QTest::newRow("arrow into the question") << "RadioGroup3" << Qt::Key_Right << none << "Edit1" << question;
    QTest::newRow("arrow into the spin box") << "StaticText1" << Qt::Key_Up << none << "SpinEdit1"
                                             << "85";
    QTest::newRow("arrow into the thanks") << "StaticText2" << Qt::Key_Down << none << "Edit2"
                                           << "Děkuji";
}

void OptionsKeyboard::keyboardEntrySelectsAll()
{
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, field);
    QFETCH(QString, selected);
    control(from)->setFocus(Qt::OtherFocusReason);
    // Cleared after the focus has moved to the starting control and before the key, so that only
    // the entry under test can select anything.
    clearSelections();
    press(key, modifiers);
    QCOMPARE(focusName(Form2), field);
    QCOMPARE(selectedText(field), selected);
}

void OptionsKeyboard::clickEntrySelectsNothing()
{
    clickOn(Form2->Edit1);
    QCOMPARE(focusName(Form2), u"Edit1");
    QCOMPARE(Form2->Edit1->selectedText(), QString());
    // The click lands on the editor inside the box, yet the focus is reported under the box's own
    // name.
    clickOn(Form2->SpinEdit1->editor());
    QCOMPARE(focusName(Form2), u"SpinEdit1");
    QCOMPARE(selectedText("SpinEdit1"), QString());
}

void OptionsKeyboard::closeRequestHidesAndAppliesNothing()
{
    Form2->barva_edit->Selected = clYellow;
    // Entering as if by Tab selects the old 85, so the typed digits replace it instead of joining
    // it.
    Form2->SpinEdit1->setFocus(Qt::TabFocusReason);
    typeText("150");
    Form2->windowHandle()->close();
    QVERIFY(!Form2->isVisible());
    // Closing the options window must not end the program.
    QVERIFY(!Application->terminated());
    QCOMPARE(outcome(), u"Storno");
    QCOMPARE(Form1->Color(), clBtnFace);
    QCOMPARE(Form1->Label1->Font->Size(), 85);
    // Hidden with the window, not left for another control: the text stays.
    QCOMPARE(Form2->SpinEdit1->Text(), u"150");
    reopen();
    QCOMPARE(focusName(Form2), u"SpinEdit1");
    QCOMPARE(Form2->barva_edit->Selected(), clYellow);
}

// Five texts, each applied in two ways, give ten rows. Numbers end up between 0 and 99: 150
// becomes 99 and -5 becomes 0.
void OptionsKeyboard::spinBoxRangeBeforeApplying_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<int>("size");
    for (bool byMouse : {true, false}) {
        const char *way = byMouse ? "click on OK" : "Tab, then Enter";
        QTest::addRow("150, %s", way) << "150" << byMouse << 99;
        // Too big for a 32-bit int, whose maximum is 2147483647. It must still count as too large
        // and give 99, not wrap round or read as 0.
        QTest::addRow("too long for int, %s", way) << "99999999999" << byMouse << 99;
        QTest::addRow("below, %s", way) << "-5" << byMouse << 0;
        QTest::addRow("in range, %s", way) << "30" << byMouse << 30;
        // A sign without digits is no number and applies as 0.
        QTest::addRow("lone sign, %s", way) << "-" << byMouse << 0;
    }
}

void OptionsKeyboard::spinBoxRangeBeforeApplying()
{
    QFETCH(QString, text);
    QFETCH(bool, byMouse);
    QFETCH(int, size);
    Form2->SpinEdit1->setFocus(Qt::TabFocusReason);
    typeText(text);
    // The box takes the text as typed, out of range or not; the limits must not interfere during
    // typing.
    QCOMPARE(Form2->SpinEdit1->Text(), text);
    press(Qt::Key_Return); // refused in the box
    QVERIFY(Form2->isVisible());
    // Both ways take the focus out of the box before the settings are applied. Compare the close
    // request, which hides the window with 150 still in the box.
    if (byMouse) {
        clickOn(Form2->OK);
    } else {
        // Tab leads to Edit2, where Enter clicks the default button, OK.
        press(Qt::Key_Tab);
        press(Qt::Key_Return);
    }
    QCOMPARE(outcome(), u"OK");
    QCOMPARE(Form1->Label1->Font->Size(), size);
}

void OptionsKeyboard::typingWhileTheListIsOpen()
{
    Form2->SpinEdit1->setFocus(Qt::TabFocusReason);
    // Moves the value off its designed 85, so that both a reset and stray input would show in the
    // final check.
    press(Qt::Key_Up);
    QCOMPARE(Form2->SpinEdit1->Text(), u"86");
    // A very long run of digits, which would be plain to see in the spin box if the paste below
    // reached it.
    QApplication::clipboard()->setText(QString(100000, u'9'));

    Form2->textb_edit->setFocus(Qt::TabFocusReason);
    press(Qt::Key_F4);
    QAbstractItemView *list = Form2->textb_edit->view();
    QTRY_VERIFY(list->isVisible());
    typeText("999abc");
    press(Qt::Key_V, Qt::ControlModifier);
    // Moves the list's current row far from red, so that Esc has a real change to drop.
    for (int i = 0; i < 60; ++i)
        press(Qt::Key_Down);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->SpinEdit1->Text(), u"86");
    // Still the colour from init(): typing, pasting and moving in the open list chose nothing once
    // Esc closed it.
    QCOMPARE(Form2->textb_edit->Selected(), clRed);
}

KVIRDLA_TEST_MAIN(OptionsKeyboard)
#include "tst_optionskeyboard.moc"
