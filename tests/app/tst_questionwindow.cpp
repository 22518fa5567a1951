// The question window as a person uses it: relabelling under the pointer,
// the answer and reset rules, focus, the close guard and the title.

#include "windows.h"

using namespace testing;

// Each test drives the real Form1 and Form2 with simulated pointer and keys, then reads captions,
// focus, visibility and the state of Application. The path under test is a cycle: the button
// reading Ano answers, which puts Edit2's text in the label, disables both answer buttons and
// shows the three commands; reset puts Edit1's text there and asks again. The windows and
// closeAllowed are globals, so init builds them afresh before every test and data row and cleanup
// destroys them.
class QuestionWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { createWindows(); }
    // Qt Test calls this after a failed check as well, so a test that stops halfway leaves no
    // windows to the next one.
    void cleanup() { destroyWindows(); }

    void startsAsking();
    void titleFollowsTheLabel();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row.
    void pointerRelabels_data();
    void pointerRelabels();
    void answerFromTheButtonReadingAno();
    void clickOnButtonReadingNeDoesNothing();
    void keyboardAnswersAtStart_data();
    void keyboardAnswersAtStart();
    void focusAfterAnswerAndReset();
    void resetAsksAgainKeepingCaptions();
    void textsAreReadWhenNeeded();
    void pressedButtonKeepsThePointer();
    void disabledButtonsAreNotRelabelled();
    void arrowKeysMoveTheFocus();
    void escapeDoesNothing();
    void closeRequestsMinimise();
    void closeWhileMinimisedChangesNothing();
    void restoreAfterAnswerFocusesReset();
    void zavritEndsTheRun();
    void zavritEndsTheRunWithOptionsOpen();
    void unusualTexts_data();
    void unusualTexts();
};

void QuestionWindow::startsAsking()
{
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");
    QCOMPARE(caption(Form1->ano), u"Ano");
    QCOMPARE(caption(Form1->ne), u"Ne");
    QVERIFY(Form1->ano->isEnabled() && Form1->ne->isEnabled());
    QVERIFY(!Form1->reset->isVisible() && !Form1->Button1->isVisible() && !Form1->moznosti->isVisible());
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    QCOMPARE(focusName(Form1), u"ano");
    QCOMPARE(Application->mainForm(), Form1);
    // False here and true once Button1 has been clicked, which is what lets a close through.
    QVERIFY(!closeAllowed);

    // The designed title stands until the first tick of the timer.
    destroyWindows();
    // Nothing may process events between this line and the next compare, or a timer tick could
    // already have replaced the title.
    Application->CreateForm(Form1);
    QCOMPARE(Form1->windowTitle(), u"Form1");
    QTRY_COMPARE(Form1->windowTitle(), u"Učím se dobře?");
}

void QuestionWindow::titleFollowsTheLabel()
{
    // The title is copied by a timer, so it has to be waited for; the label changes within the
    // click or key itself and is compared at once.
    QTRY_COMPARE(Form1->windowTitle(), u"Učím se dobře?");
    moveOver(Form1->ne);
    clickOn(Form1->ne);
    QTRY_COMPARE(Form1->windowTitle(), u"Děkuji");
    clickOn(Form1->reset);
    QTRY_COMPARE(Form1->windowTitle(), u"Učím se dobře?");
}

// Each row gives the steps of the pointer and the captions expected after the last. Entering a
// button that reads Ne swaps the two, and leaving swaps nothing back: from Ano/Ne, "ne" gives
// Ne/Ano, then "ano" gives Ano/Ne again, while "window" or "label" after "ne" keeps Ne/Ano.
void QuestionWindow::pointerRelabels_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("ne");
    QTest::newRow("over ne") << QStringList{"ne"} << "Ne"
                             << "Ano";
    QTest::newRow("over ne, then ano") << QStringList{"ne", "ano"} << "Ano"
                                       << "Ne";
    QTest::newRow("over ne, then off both") << QStringList{"ne", "window"} << "Ne"
                                            << "Ano";
    QTest::newRow("off both") << QStringList{"window"} << "Ano"
                              << "Ne";
    QTest::newRow("over the label") << QStringList{"ne", "label"} << "Ne"
                                    << "Ano";
}

void QuestionWindow::pointerRelabels()
{
    QFETCH(QStringList, path);
    for (const QString &step : path) {
        // A step without a branch of its own, as "window" is, goes to the window's background in
        // the last branch.
        if (step == u"ano")
            moveOver(Form1->ano);
        else if (step == u"ne")
            moveOver(Form1->ne);
        else if (step == u"label")
            moveOver(Form1, Form1->Label1->geometry().center());
        else
            moveOver(Form1, {400, 580});
    }
    // QTEST takes the expected value from the current row's column of that name.
    QTEST(caption(Form1->ano), "ano");
    QTEST(caption(Form1->ne), "ne");
}

// The move makes ne read Ano before the click, so the answer depends on the caption and not on
// which button it is. The swapped captions then stay on the disabled buttons.
void QuestionWindow::answerFromTheButtonReadingAno()
{
    moveOver(Form1->ne);
    clickOn(Form1->ne);
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
    QVERIFY(!Form1->ano->isEnabled() && !Form1->ne->isEnabled());
    QVERIFY(Form1->reset->isVisible() && Form1->Button1->isVisible() && Form1->moznosti->isVisible());
    QCOMPARE(caption(Form1->ne), u"Ano");
    QCOMPARE(caption(Form1->ano), u"Ne");
}

// Focus gets to ne by Tab because the pointer would relabel it to Ano on the way, and the keys
// would then answer.
void QuestionWindow::clickOnButtonReadingNeDoesNothing()
{
    press(Qt::Key_Tab);
    QCOMPARE(focusName(Form1), u"ne");
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");
    QVERIFY(Form1->ne->isEnabled());
    QVERIFY(!Form1->reset->isVisible());
}

void QuestionWindow::keyboardAnswersAtStart_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("answers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // Qt marks keys of the keypad with this modifier, so it must not count as a held Shift, Ctrl
    // or Alt.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
}

void QuestionWindow::keyboardAnswersAtStart()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, answers);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(caption(Form1->Label1), answers ? u"Děkuji" : u"Učím se dobře?");
}

// The answer disables the focused button and the reset hides the focused command; both times no
// control keeps the focus, keys do nothing, and the next Tab starts at the first usable control.
void QuestionWindow::focusAfterAnswerAndReset()
{
    press(Qt::Key_Space);
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
    QCOMPARE(focusName(Form1), u"");
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
    QVERIFY(Form1->reset->isVisible());

    press(Qt::Key_Tab);
    QCOMPARE(focusName(Form1), u"reset");
    press(Qt::Key_Tab);
    QCOMPARE(focusName(Form1), u"Button1");
    press(Qt::Key_Tab);
    QCOMPARE(focusName(Form1), u"moznosti");
    press(Qt::Key_Tab);
    QCOMPARE(focusName(Form1), u"reset");
    // Qt reports Shift+Tab as Key_Backtab with Shift still held.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(Form1), u"moznosti");

    // Tab wraps from moznosti to reset, so the Return below presses reset.
    press(Qt::Key_Tab);
    press(Qt::Key_Return); // Reset
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");
    QCOMPARE(focusName(Form1), u"");
    press(Qt::Key_Tab);
    QCOMPARE(focusName(Form1), u"ano");
}

void QuestionWindow::resetAsksAgainKeepingCaptions()
{
    moveOver(Form1->ne);
    clickOn(Form1->ne);
    clickOn(Form1->reset);
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");
    QVERIFY(Form1->ano->isEnabled() && Form1->ne->isEnabled());
    QVERIFY(!Form1->reset->isVisible() && !Form1->Button1->isVisible() && !Form1->moznosti->isVisible());
    QCOMPARE(caption(Form1->ne), u"Ano");
    QCOMPARE(caption(Form1->ano), u"Ne");
}

void QuestionWindow::textsAreReadWhenNeeded()
{
    // Typed into the options window and never applied: read at the next
    // answer and reset all the same.
    Form2->Edit1->Text = "Jsem hodný?";
    Form2->Edit2->Text = "Výborně";
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");
    press(Qt::Key_Space);
    QCOMPARE(caption(Form1->Label1), u"Výborně");
    // Set between the answer and the reset, so the label must skip "Jsem hodný?", which was never
    // read.
    Form2->Edit1->Text = "Další otázka";
    clickOn(Form1->reset);
    QCOMPARE(caption(Form1->Label1), u"Další otázka");
}

// While a mouse button is down, Qt sends the moves to the widget that was pressed. So ne never
// learns of the pointer above it and keeps Ne, and a release away from ano is no click.
void QuestionWindow::pressedButtonKeepsThePointer()
{
    moveOver(Form1->ano);
    pressOn(Form1->ano);
    moveOver(Form1->ne);
    QCOMPARE(caption(Form1->ne), u"Ne");
    releaseOn(Form1->ne);
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");

    // A press on the window's background keeps the moves with the window.
    moveOver(Form1, {400, 580});
    pressOn(Form1, {400, 580});
    moveOver(Form1->ne);
    QCOMPARE(caption(Form1->ne), u"Ne");
    releaseOn(Form1->ne);
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");
}

// Same move as in pointerRelabels, but after an answer: the captions stay as they started.
void QuestionWindow::disabledButtonsAreNotRelabelled()
{
    press(Qt::Key_Space);
    moveOver(Form1->ne);
    QCOMPARE(caption(Form1->ne), u"Ne");
    QCOMPARE(caption(Form1->ano), u"Ano");
}

// Right and Down go forward, Left and Up back, both wrapping round. With only ano and ne usable,
// Left from ano lands on ne.
void QuestionWindow::arrowKeysMoveTheFocus()
{
    press(Qt::Key_Right);
    QCOMPARE(focusName(Form1), u"ne");
    press(Qt::Key_Down);
    QCOMPARE(focusName(Form1), u"ano"); // the hidden commands are skipped
    press(Qt::Key_Left);
    QCOMPARE(focusName(Form1), u"ne");
    press(Qt::Key_Up);
    QCOMPARE(focusName(Form1), u"ano");
    press(Qt::Key_Space);
    press(Qt::Key_Right); // no control has the focus: nothing moves
    QCOMPARE(focusName(Form1), u"");
}

void QuestionWindow::escapeDoesNothing()
{
    press(Qt::Key_Escape);
    QCOMPARE(caption(Form1->Label1), u"Učím se dobře?");
    QVERIFY(onScreen(Form1));
}

void QuestionWindow::closeRequestsMinimise()
{
    // moznosti is hidden until there is an answer.
    press(Qt::Key_Space);
    Form1->moznosti->click();
    QVERIFY(Form2->isVisible());
    // close() returns false because the window refuses the request; the whole program is minimised
    // instead, the options window with it.
    QVERIFY(!Form1->close());
    QVERIFY(Application->minimized());
    QVERIFY(!onScreen(Form1));
    QVERIFY(!onScreen(Form2));
    QVERIFY(!Application->terminated());
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
    // isVisibleTo tells whether reset would show if Form1 did, so the check doesn't depend on
    // Form1 being hidden.
    QVERIFY(Form1->reset->isVisibleTo(Form1)); // there when the window is back

    Application->Restore();
    QVERIFY(onScreen(Form1) && onScreen(Form2));
    QVERIFY(Form1->isVisible() && Form2->isVisible());
    QCOMPARE(caption(Form1->Label1), u"Děkuji");
}

// A second request must neither restore the program nor end it.
void QuestionWindow::closeWhileMinimisedChangesNothing()
{
    Form1->Close();
    QVERIFY(Application->minimized());
    Form1->Close();
    QVERIFY(Application->minimized());
    QVERIFY(!onScreen(Form1));
    QVERIFY(!Application->terminated());
}

void QuestionWindow::restoreAfterAnswerFocusesReset()
{
    press(Qt::Key_Space);
    QCOMPARE(focusName(Form1), u"");
    Form1->Close();
    QVERIFY(!onScreen(Form1));
    Application->Restore();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // The focus was on no control before the minimise; it may arrive a little after the window
    // turns active, hence the wait.
    QTRY_COMPARE(focusName(Form1), u"reset");
}

void QuestionWindow::zavritEndsTheRun()
{
    press(Qt::Key_Space);
    clickOn(Form1->Button1);
    QVERIFY(closeAllowed);
    QVERIFY(Application->terminated());
    QVERIFY(!Form1->isVisible());
}

void QuestionWindow::zavritEndsTheRunWithOptionsOpen()
{
    press(Qt::Key_Space);
    clickOn(Form1->moznosti);
    QVERIFY(Form2->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    // The options window was active, and its being open must not hold up the end of the run.
    Form1->activateWindow();
    clickOn(Form1->Button1);
    QVERIFY(Application->terminated());
}

// Texts that a label or title could mangle: Qt reads a single ampersand as a shortcut mark in many
// captions, and the long row tests time as much as content.
void QuestionWindow::unusualTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ampersands") << QStringLiteral("&Ano && &&& &");
    QTest::newRow("100 000 characters") << QString(100000, u'ž');
    QTest::newRow("line break") << QStringLiteral("a\nb");
}

void QuestionWindow::unusualTexts()
{
    QFETCH(QString, text);
    Form2->Edit2->Text = text;
    Form2->Edit1->Text = text;
    // The expected text is read back from the field, so whatever the field itself does to a line
    // break doesn't count as a failure. Both fields got the same text, so this value also serves
    // for the reset.
    const QString held = Form2->Edit2->Text; // what the field keeps of it
    press(Qt::Key_Space);
    QCOMPARE(caption(Form1->Label1), held);
    QTRY_COMPARE(Form1->windowTitle(), held);
    clickOn(Form1->reset);
    QCOMPARE(caption(Form1->Label1), held);
    Form1->grab(); // draws without hanging
}

KVIRDLA_TEST_MAIN(QuestionWindow)
#include "tst_questionwindow.moc"
