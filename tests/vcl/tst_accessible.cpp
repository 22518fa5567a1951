// What the layer's controls tell a screen reader, asked in-process: roles,
// names, the caption that labels each field and the spin box's value.

#include "labelform.h"

#include <vcl/controls/accessible.h>

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTest>

namespace {

QAccessibleInterface *of(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QStringList labelledBy(QAccessibleInterface *iface)
{
    QStringList names;
    for (const auto &[other, relation] : iface->relations(QAccessible::Label))
        names << other->text(QAccessible::Name);
    return names;
}

QStringList labelFor(QAccessibleInterface *iface)
{
    QStringList names;
    for (const auto &[other, relation] : iface->relations(QAccessible::Labelled))
        names << other->object()->objectName();
    return names;
}

} // namespace

class AccessibleTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form.reset(new TLabelForm);
        form->load();
    }
    void cleanup() { form.reset(); }

    void rolesAndNames_data();
    void rolesAndNames();
    void captionsLabelTheirControls();
    void namesFollowCaptions();
    void spinValueIsTypedAndBroughtIntoRangeOnLeaving();
    void fieldEnteredByKeyboardIsSelectedText();
    void pickerShowsItsColourAsText();

private:
    std::unique_ptr<TLabelForm> form;
};

void AccessibleTest::rolesAndNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("window") << "" << int(QAccessible::Window) << "Okno";
    QTest::newRow("frame") << "frame" << int(QAccessible::Grouping) << "Rámeček";
    QTest::newRow("field in the frame") << "inFrame" << int(QAccessible::EditableText) << "Rámeček";
    QTest::newRow("static text, accelerator dropped") << "sizeText" << int(QAccessible::StaticText) << "Velikost";
    QTest::newRow("spin box, through its editor") << "size" << int(QAccessible::SpinBox) << "Velikost";
    QTest::newRow("label, && drawn as one") << "title" << int(QAccessible::StaticText) << "Otázka & odpověď";
    QTest::newRow("field with no caption") << "outside" << int(QAccessible::EditableText) << "";
}

void AccessibleTest::rolesAndNames()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QWidget *widget = control.isEmpty() ? form.get() : form->findChild<QWidget *>(control);
    if (auto *spin = dynamic_cast<TSpinEdit *>(widget))
        widget = spin->editor();
    QAccessibleInterface *iface = of(widget);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // The window lists the spin box as the part a reader reaches.
    if (!control.isEmpty())
        QVERIFY(of(form.get())->indexOfChild(iface) >= 0);
}

void AccessibleTest::captionsLabelTheirControls()
{
    QCOMPARE(labelledBy(of(form->size->editor())), QStringList{"Velikost"});
    QCOMPARE(labelFor(of(form->sizeText)), QStringList{form->size->editor()->objectName()});
    QCOMPARE(labelledBy(of(form->inFrame)), QStringList{"Rámeček"});
    QCOMPARE(labelFor(of(form->frame)), QStringList{"inFrame"});
    QCOMPARE(labelledBy(of(form->outside)), QStringList());
    QCOMPARE(labelFor(of(form->title)), QStringList());
    // The text of a caption is readable as text too.
    QAccessibleTextInterface *text = of(form->title)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), u"Otázka & odpověď");
}

// The events themselves go to the accessibility bus only, where the bus
// test hears them; here the names follow the captions.
void AccessibleTest::namesFollowCaptions()
{
    form->sizeText->Caption = "Výška";
    form->frame->Caption = "Rám";
    form->Caption = "Jiné okno";
    QCOMPARE(of(form->sizeText)->text(QAccessible::Name), u"Výška");
    QCOMPARE(of(form->size->editor())->text(QAccessible::Name), u"Výška");
    QCOMPARE(of(form->inFrame)->text(QAccessible::Name), u"Rám");
    QCOMPARE(of(form.get())->text(QAccessible::Name), u"Jiné okno");
}

void AccessibleTest::spinValueIsTypedAndBroughtIntoRangeOnLeaving()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QAccessibleInterface *spin = of(form->size->editor());
    QAccessibleValueInterface *value = spin->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 85);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 99);
    form->size->widget()->setFocus(Qt::TabFocusReason);
    value->setCurrentValue(150.0);
    QCOMPARE(QString(form->size->Text), u"150"); // as typed, not yet in range
    value->setCurrentValue(12.5);
    QCOMPARE(int(form->size->Value), 0); // not a whole number: the minimum
    value->setCurrentValue(-7);
    form->inFrame->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QString(form->size->Text), u"0");
    spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(value->currentValue().toInt(), 1);
}

// Entered from the keyboard, a field has its whole text selected, and its
// text is one run of attributes (a run of nothing at each offset made Orca
// find no text to read). When a screen reader hears of it is the Orca test's.
void AccessibleTest::fieldEnteredByKeyboardIsSelectedText()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->inFrame->setText(QStringLiteral("Učím se"));
    for (QWidget *field : QWidgetList{form->inFrame, form->size->editor()}) {
        form->outside->setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::TabFocusReason);
        QAccessibleTextInterface *text = of(field)->textInterface();
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, text->characterCount()));
        text->attributes(2, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, text->characterCount()));
    }
}

// The picker's text is the identifier it shows, selected while it has the
// focus (where the closed picker highlights it), and it follows the keys.
void AccessibleTest::pickerShowsItsColourAsText()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QAccessibleTextInterface *text = of(form->colour)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), u"clBtnFace");
    QCOMPARE(text->selectionCount(), 0);
    form->colour->setFocus(Qt::TabFocusReason);
    QCOMPARE(text->selectionCount(), 1);
    QTest::keyClick(form->colour, Qt::Key_Down);
    QCOMPARE(text->text(0, text->characterCount()), u"clBtnHighlight");
    QTest::keyClicks(form->colour, QStringLiteral("clr"));
    QCOMPARE(text->text(0, text->characterCount()), u"clRed");
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 5));
}

QTEST_MAIN(AccessibleTest)
#include "tst_accessible.moc"
