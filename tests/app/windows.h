#pragma once

// Builds the program's two windows as main() does, and drives them with the
// keys and pointer of Qt Test.

#include "../../src/Unit1.h"
#include "../../src/Unit2.h"

#include "../waits.h"

#include <vcl/forms/guardedapp.h>
#include <vcl/testing/testing.h>

#include <QApplication>
#include <QTest>

// A test's main with the Qt application the program itself runs on (its
// error guard, its hearing of the desktop's quit) in place of Qt Test's
// plain one, and a task bar on the offscreen platform; the rest as Qt
// Test's own main.
#define KVIRDLA_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        vcl::GuardedApplication app(argc, argv);                                                                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        vcl::testing::useTaskbarOffscreen();                                                                           \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

namespace testing {

inline void createWindows()
{
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

inline void destroyWindows()
{
    Application->destroyForms();
}

// "Form1" or "Form2", by the name the model tests give the user's window.
inline TForm *formNamed(const QString &name)
{
    return name == u"Form1" ? static_cast<TForm *>(Form1) : Form2;
}

// A key as the person at the keyboard presses it: it goes to whatever has
// the focus.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

inline void typeText(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClicks(target, text);
}

// The name of the control that holds the focus, or "" when none does.
inline QString focusName(TForm *form)
{
    TControl *control = form->focusedControl();
    return control ? control->object()->objectName() : QString();
}

// On the screen as the user sees it: shown and not minimised.
inline bool onScreen(QWidget *window)
{
    return window->isVisible() && !window->isMinimized();
}

inline QString caption(TControl *control)
{
    return control->Caption;
}

// The pointer goes through the window, as the desktop's does, so that the
// window decides which control receives it.
inline QPoint inWindow(QWidget *widget, QPoint at)
{
    return widget->mapTo(widget->window(), at.isNull() ? widget->rect().center() : at);
}

// Two steps, as a hand never jumps: the desktop drops a move to the point
// where the pointer already is.
inline void moveOver(QWidget *widget, QPoint at = {})
{
    const QPoint target = inWindow(widget, at);
    QTest::mouseMove(widget->window()->windowHandle(), target - QPoint(1, 0));
    QTest::mouseMove(widget->window()->windowHandle(), target);
}

inline void pressOn(QWidget *widget, QPoint at = {})
{
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow(widget, at));
}

inline void releaseOn(QWidget *widget, QPoint at = {})
{
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow(widget, at));
}

inline void clickOn(QWidget *widget, QPoint at = {})
{
    moveOver(widget, at);
    pressOn(widget, at);
    releaseOn(widget, at);
}

// Lets the title timer tick: waits until it has copied the label into the
// title (a loaded machine may deliver no tick for a while).
inline void tick()
{
    QTRY_COMPARE(Form1->windowTitle(), QString(Form1->Label1->Caption));
}

} // namespace testing
