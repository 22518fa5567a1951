// The colour pickers in the real options window: a colour chosen by typing
// and applied, and system colours that follow the desktop while shown.

#include "windows.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScreen>

using namespace testing;

namespace {

// Whether `color` is on the screen inside `widget`: what the desktop shows,
// not a fresh paint.
bool onScreen(QWidget *widget, const QColor &color)
{
    QCoreApplication::processEvents();
    QWidget *window = widget->window();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(shot.pixel(x, y)) == color)
                return true;
    return false;
}

} // namespace

class OptionsPickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { saved_ = QApplication::palette(); }
    void init();
    void cleanup();

    void systemColoursFollowTheDesktop();
    void screenshotOfTheOpenList();

private:
    QPalette saved_;
};

void OptionsPickers::init()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::Highlight, QColor(0x31, 0x6A, 0xC5));
    QApplication::setPalette(palette);
    createWindows();
    press(Qt::Key_Space); // answer
    clickOn(Form1->moznosti);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
}

void OptionsPickers::cleanup()
{
    destroyWindows();
    QApplication::setPalette(saved_);
}

void OptionsPickers::systemColoursFollowTheDesktop()
{
    // Chosen from the keyboard: Tab to each picker and type the start of
    // the colour's name.
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focusName(Form2), u"barva_edit");
    typeText("clinfob");
    press(Qt::Key_Tab);
    QCOMPARE(focusName(Form2), u"textb_edit");
    typeText("clhighl");
    QCOMPARE(Form2->barva_edit->Selected(), clInfoBk);
    QCOMPARE(Form2->textb_edit->Selected(), clHighlight);
    press(Qt::Key_Return); // OK
    QVERIFY(!Form2->isVisible());
    QTRY_VERIFY(onScreen(Form1, QColor(0xFF, 0xFF, 0xE1)));
    QTRY_VERIFY(onScreen(Form1->Label1->widget(), QColor(0x31, 0x6A, 0xC5)));

    // The desktop changes its colours; the window and its label follow
    // without anything being applied again.
    QPalette changed = QApplication::palette();
    changed.setColor(QPalette::ToolTipBase, QColor(0x20, 0x40, 0x20));
    changed.setColor(QPalette::Highlight, QColor(0xF0, 0x80, 0x10));
    QApplication::setPalette(changed);
    QTRY_VERIFY(onScreen(Form1, QColor(0x20, 0x40, 0x20)));
    QTRY_VERIFY(onScreen(Form1->Label1->widget(), QColor(0xF0, 0x80, 0x10)));
    QVERIFY(!onScreen(Form1, QColor(0xFF, 0xFF, 0xE1)));
    QVERIFY(!onScreen(Form1->Label1->widget(), QColor(0x31, 0x6A, 0xC5)));
}

// Writes the picture of the options window with its background colour list
// open to the file named by KVIRDLA_SCREENSHOT.
void OptionsPickers::screenshotOfTheOpenList()
{
    const QString file = qEnvironmentVariable("KVIRDLA_SCREENSHOT");
    if (file.isEmpty())
        QSKIP("set KVIRDLA_SCREENSHOT to a file name to write the picture");
    QApplication::setPalette(saved_);
    Form2->barva_edit->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down, Qt::AltModifier);
    QWidget *list = Form2->barva_edit->view()->window();
    QTRY_VERIFY(list->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(list));
    const QRect form = Form2->geometry();
    const QRect all = form.united(list->geometry()).adjusted(-8, -8, 8, 8);
    QImage picture(all.size(), QImage::Format_RGB32);
    picture.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter painter(&picture);
    painter.drawPixmap(form.topLeft() - all.topLeft(), Form2->grab());
    painter.drawPixmap(list->geometry().topLeft() - all.topLeft(), list->grab());
    painter.end();
    QVERIFY(picture.save(file));
}

KVIRDLA_TEST_MAIN(OptionsPickers)
#include "tst_optionspickers.moc"
