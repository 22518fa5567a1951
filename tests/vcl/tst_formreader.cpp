// The form reader: a good description builds the whole form; a broken one
// is an error that names the form, the line and the word.

#include "testform.h"

#include <QTest>
#include <vcl/controls/dispatch.h>

// The tests cover three things: a good text read whole, the same text broken by one replacement at
// a time, and the property tables of the classes compared with what the reader accepts.
class FormReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryPropertyAndBinding();
    void brokenDescriptions_data();
    void brokenDescriptions();
    void placesBeyondTheScreen_data();
    void placesBeyondTheScreen();
    void brokenFormIsNeverStarted();
    void missingDescription();
    void whatAClassTakes_data();
    void whatAClassTakes();
    void everyListedPropertyIsTaken_data();
    void everyListedPropertyIsTaken();
};

namespace {

// A window with one object of any class, for trying what a class takes.
class TAnyForm : public TForm
{
public:
    TAnyForm() : TForm(nullptr, QStringLiteral("Any.dfm")) {}
    // Reads the given text directly; the name is passed along for the reader's messages.
    void read(const QByteArray &text) { vcl::FormReader(*this).readText(QStringLiteral("any.dfm"), text); }

protected:
    // The reader connects an object to a published field of the same name and refuses a class that
    // does not fit the field's type. Declared as TComponent, this one field can hold a button as
    // well as a timer.
    void publish(vcl::Published &published) override { published.field("thing", thing_); }

private:
    TComponent *thing_ = nullptr;
};

// TForm is looked up through the template, the component classes by name in the registry. Both
// data-driven class tests go through here, so the window is treated like any other class.
const vcl::PropertyTable &tableOf(const QString &className)
{
    return className == u"TForm" ? vcl::tableOf<TForm>() : vcl::componentClasses().value(className).properties();
}

} // namespace

void FormReaderTest::readsEveryPropertyAndBinding()
{
    TTestForm form(nullptr);
    form.read(testFormText());

    QCOMPARE(form.objectName(), u"Test");
    QCOMPARE(form.windowTitle(), u"Zkouška '1'");
    QCOMPARE(form.pos(), QPoint(100, 80));
    QCOMPARE(form.size(), QSize(300, 200));
    QCOMPARE(form.Color(), clWhite);
    QCOMPARE(form.Font->Style(), int(fsBold));
    // The style is checked twice, in the VCL font object and in the Qt font that the window really
    // draws with.
    QVERIFY(form.font().bold());

    // The description names these six objects, and reading it must fill the published pointer of
    // each one.
    QVERIFY(form.first && form.edit && form.second && form.frame && form.label && form.text);
    QCOMPARE(form.first->text(), u"První");
    QCOMPARE(form.first->geometry(), QRect(10, 20, 75, 25));
    QVERIFY(form.first->Default && !form.first->Cancel);
    QVERIFY(form.second->Cancel && !form.second->Default);
    QCOMPARE(form.edit->text(), u"text");
    QCOMPARE(form.frame->title(), u"Rámeček");
    QCOMPARE(form.text->Caption(), u"Statický");

    // A font of its own for the label, the window's font for the others.
    QCOMPARE(form.label->Font->Color(), clRed);
    QCOMPARE(form.label->Font->Height(), -20);
    QVERIFY(!form.label->ParentFont());
    QVERIFY(form.first->ParentFont());
    // The bold style is set on the window only, so seeing it on the button shows that the font was
    // inherited.
    QVERIFY(form.first->font().bold());

    // Handlers are bound by name.
    form.first->click();
    form.second->click();
    // OnCreate is run by hand. The log below must hold "create" once and last, which also shows
    // that reading alone does not run the handler.
    vcl::dispatch(form.OnCreate, &form);
    QCOMPARE(form.log, QStringList({"first", "second", "create"}));
}

// Each row replaces "from" by "to" in the good description. "message" is the end of the expected
// error, after the form, the file and the line.
void FormReaderTest::brokenDescriptions_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");

    // The messages hold accented letters, so they are converted from UTF-8 explicitly.
    auto row = [](const char *name, const char *from, const char *to, const char *message) {
        QTest::newRow(name) << QByteArray(from) << QByteArray(to) << QString::fromUtf8(message);
    };
    row("unknown class", "object edit: TEdit", "object edit: TEditor", "unknown class 'TEditor'");
    row("unknown property", "    Default = True", "    Defalt = True", "unknown property 'Defalt'");
    row("unknown font property", "  Font.Height = -11", "  Font.Weight = -11", "unknown property 'Font.Weight'");
    row("unknown handler", "OnClick = firstClick", "OnClick = firstKlik", "unknown handler 'firstKlik'");
    row("unknown event", "OnClick = firstClick", "OnKlik = firstClick", "unknown event 'OnKlik'");
    row("handler of another signature", "OnMouseMove = firstMouseMove", "OnMouseMove = firstClick",
        "handler has the wrong parameters for this event in 'OnMouseMove = firstClick'");
    // No field is published under the new name. The next row keeps a known name but gives it a
    // class the field cannot point to.
    row("unknown field", "object text: TStaticText", "object text2: TStaticText", "unknown field 'text2'");
    row("field of another class", "object edit: TEdit", "object edit: TButton",
        "the field's type does not fit class 'TButton'");
    // The line break belongs to the searched text, so that a longer number beginning with 1 would
    // not match. The message quotes the line without its indentation.
    row("malformed line", "    TabOrder = 1\n", "    TabOrder 1\n", "malformed line 'TabOrder 1'");
    // The two quotes in a row are the message's own quote and the one that opens the value.
    row("unterminated string", "Caption = 'Druhé'", "Caption = 'Druhé", "malformed value ''Druhé'");
    row("text after a string", "Caption = 'Druhé'", "Caption = 'Druhé' x", "malformed value ''Druhé' x'");
    row("unknown colour", "Color = clWhite", "Color = clPink", "unknown colour in 'Color = clPink'");
    row("string for a number", "  Left = 100", "  Left = 'sto'", "a whole number is expected in 'Left = 'sto''");
    // The number is well formed but larger than a 32-bit integer can hold, so it gets another
    // message than a value that is not a number.
    row("number out of range", "  Left = 100", "  Left = 99999999999",
        "the number is out of range in 'Left = 99999999999'");
    row("not a boolean", "Default = True", "Default = Yes", "True or False is expected in 'Default = Yes'");
    row("unknown set member", "[fsBold]", "[fsHeavy]", "unknown font style in 'Font.Style = [fsHeavy]'");
    row("malformed set", "[fsBold]", "[fsBold", "malformed value '[fsBold'");
    row("object without class", "object edit: TEdit", "object edit", "malformed class name ''");
    row("control inside a control", "    TabOrder = 4\n", "    TabOrder = 4\n    object inner: TButton\n    end\n",
        "a control cannot hold controls here 'inner'");
    // Two lines are added in front of the static text, so the error is reported on a line that the
    // original description did not have there.
    row("second object of a name", "  object text: TStaticText",
        "  object edit: TEdit\n  end\n  object text: TStaticText", "a second object named 'edit'");
    row("property after the controls", "    TabOrder = 4\n  end\n", "    TabOrder = 4\n  end\n  Caption = 'x'\n",
        "property after a child object 'Caption'");
}

void FormReaderTest::brokenDescriptions()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    const QByteArray description = testFormText();
    // If the description no longer contains the text, the replacement would change nothing and the
    // row would test a good form.
    QVERIFY(description.contains(from));
    QByteArray text = description;
    text.replace(from, to);
    const int line = int(description.left(description.indexOf(from)).count('\n')) + 1;

    TTestForm form(nullptr);
    try {
        form.read(text);
        QFAIL("the broken description was read");
    } catch (const EReadError &error) {
        QVERIFY2(error.Message.startsWith(u"Test (test.dfm), line "), qPrintable(error.Message));
        QVERIFY2(error.Message.endsWith(message), qPrintable(error.Message));
        const int reported = error.Message.section(u' ', 3, 3).chopped(1).toInt();
        // The word is on the line that was broken, or on one of the lines
        // that the change added.
        QVERIFY2(reported >= line && reported <= line + int(to.count('\n')), qPrintable(error.Message));
    }
}

// A whole number a description may hold, however far off the screen, places
// the window or control at the farthest place a window can have; fitting it
// to the screen keeps it there.
void FormReaderTest::placesBeyondTheScreen_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<QRect>("first");

    const QRect first(10, 20, 75, 25);
    // Close to the largest 32-bit integer, so the reader accepts the number, but far beyond
    // QWIDGETSIZE_MAX, to which the place is cut. The next row does the same with the smallest
    // integer upwards.
    QTest::newRow("window right") << QByteArray("  Left = 100\n") << QByteArray("  Left = 2147483640\n")
                                  << QPoint(QWIDGETSIZE_MAX, 80) << first;
    QTest::newRow("window above") << QByteArray("  Top = 80\n") << QByteArray("  Top = -2147483648\n")
                                  << QPoint(100, -QWIDGETSIZE_MAX) << first;
    // Fitted to a text height of 1: every place and size grows by the font's.
    QTest::newRow("control right, fitted")
        << QByteArray("  Font.Height = -11\n") << QByteArray("  Font.Height = -11\n  TextHeight = 1\n")
        << QPoint(100, 80) << QRect();
}

void FormReaderTest::placesBeyondTheScreen()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QPoint, window);
    QFETCH(QRect, first);
    QByteArray text = testFormText();
    QVERIFY(text.contains(from));
    text.replace(from, to);
    // An empty rectangle in the row marks the fitted case. There the button's Left is also set to
    // the largest 32-bit integer, so that scaling it by the text height would leave the range of
    // an int unless it is limited.
    const bool fitted = first.isNull();
    if (fitted)
        text.replace("    Left = 10\n", "    Left = 2147483647\n");

    TTestForm form(nullptr);
    form.read(text);
    QCOMPARE(QPoint(form.Left, form.Top), window);
    if (fitted) {
        QCOMPARE(form.first->x(), QWIDGETSIZE_MAX);
        // The button sits at the farthest place and still has a width: its right edge did not
        // overflow or collapse onto its left one.
        QVERIFY(form.first->geometry().right() > form.first->x());
    } else {
        QCOMPARE(form.first->geometry(), first);
    }
}

void FormReaderTest::brokenFormIsNeverStarted()
{
    // Starts as a non-null value that is never dereferenced, so the comparison with null below
    // proves that CreateForm cleared the pointer and did not just leave it alone.
    TTestForm *form = reinterpret_cast<TTestForm *>(0x1);
    try {
        Application->CreateForm(form);
        QFAIL("the broken form was created");
    } catch (const EReadError &error) {
        QCOMPARE(error.Message, u"Broken (Broken.dfm), line 6: unknown property 'Colour'");
    }
    QCOMPARE(form, nullptr);
    // The failed form must leave no trace: it is not in the list of forms, has not become the main
    // form and has no window left behind.
    QVERIFY(Application->forms().empty());
    QCOMPARE(Application->mainForm(), nullptr);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());

    // Texts that are not whole descriptions.
    for (const QByteArray &text : {QByteArray(), QByteArray("end\n"), QByteArray("object Test: TTestForm\n"),
                                   testFormText() + "object more: TButton\n"}) {
        // The four texts are empty, an end without an object, an object without its end, and a
        // whole description followed by another object. Each is read into a new form, so one
        // failure cannot influence the next.
        TTestForm broken(nullptr);
        QVERIFY_THROWS_EXCEPTION(EReadError, broken.read(text));
    }
}

void FormReaderTest::missingDescription()
{
    // Differs from the test form only in the description it asks for, and keeps the constructor
    // with an owner that CreateForm calls.
    struct Missing : TTestForm
    {
        explicit Missing(TComponent *owner) : TTestForm(owner, QStringLiteral("Missing.dfm")) {}
    };
    Missing *missing = nullptr;
    QVERIFY_THROWS_EXCEPTION(EReadError, Application->CreateForm(missing));
    QCOMPARE(missing, nullptr);
}

// What a class takes is listed, its base class's properties included, and
// nothing it does not take.
void FormReaderTest::whatAClassTakes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("takes");
    QTest::addColumn<QStringList>("refuses");

    QTest::newRow("label") << "TLabel" << QStringList{"Caption", "FocusControl", "AutoSize", "WordWrap", "Font.Height"}
                           << QStringList{"Text", "OnClick"};
    QTest::newRow("static text") << "TStaticText" << QStringList{"Caption", "FocusControl", "AutoSize", "TabOrder"}
                                 << QStringList{"WordWrap"};
    QTest::newRow("bit button") << "TBitBtn" << QStringList{"Kind", "Default", "Left", "OnClick", "OnMouseMove"}
                                << QStringList{"Text"};
    QTest::newRow("timer") << "TTimer" << QStringList{"Interval", "Enabled", "OnTimer"}
                           << QStringList{"Left", "Caption", "OnMouseMove"};
    // Takes nothing that is checked here; the row is about the position and the enabled state
    // being refused.
    QTest::newRow("manifest") << "TXPManifest" << QStringList() << QStringList{"Left", "Enabled"};
    QTest::newRow("window") << "TForm" << QStringList{"Caption",     "Left",       "ClientWidth",
                                                      "BorderIcons", "Font.Style", "OnCloseQuery"}
                            << QStringList{"Width", "TabOrder", "ParentFont", "OnMouseMove"};
}

void FormReaderTest::whatAClassTakes()
{
    QFETCH(QString, className);
    QFETCH(QStringList, takes);
    QFETCH(QStringList, refuses);
    const vcl::PropertyTable &table = tableOf(className);
    // Properties and events are kept in separate lists, while the rows name both kinds, so the
    // lists are joined before the search.
    const QStringList listed = table.properties() + table.events();
    for (const QString &name : takes)
        QVERIFY2(listed.contains(name), qPrintable(name));
    for (const QString &name : refuses)
        QVERIFY2(!listed.contains(name), qPrintable(name));
    // The table also lists the words that may stand as values; a border style is looked up as a
    // sample.
    if (className == u"TForm")
        QVERIFY(table.identifiers().contains(u"bsDialog"));
}

void FormReaderTest::everyListedPropertyIsTaken_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("TForm") << QStringLiteral("TForm");
    // The rows come from the registry, so a newly registered class is tested without a change
    // here. TForm has a row of its own above.
    const QStringList classes = vcl::componentClasses().keys();
    for (const QString &className : classes)
        QTest::newRow(qPrintable(className)) << className;
}

// The reader takes every property the table lists: a value of the wrong
// kind is an error about the value, never an unknown property.
void FormReaderTest::everyListedPropertyIsTaken()
{
    QFETCH(QString, className);
    const bool window = className == u"TForm";
    for (const QString &property : tableOf(className).properties()) {
        // An empty set is a valid value for a set property and the wrong kind for a number or a
        // string. Either outcome passes, as long as the name itself is recognised.
        const QByteArray line = property.toLatin1() + " = []\n";
        QByteArray text = "object Test: TAnyForm\n";
        // A window's property stands directly in the form, any other inside the object "thing".
        // For a timer this gives "object thing: TTimer", then "Interval = []", then "end".
        text += window ? line : "  object thing: " + className.toLatin1() + "\n    " + line + "  end\n";
        text += "end\n";
        TAnyForm form;
        try {
            form.read(text);
        } catch (const EReadError &error) {
            // Errors about the value are expected and ignored. Only the unknown property message
            // shows that the table lists a name the reader does not take.
            QVERIFY2(!error.Message.contains(u"unknown property"), qPrintable(error.Message));
        }
    }
}

QTEST_MAIN(FormReaderTest)
#include "tst_formreader.moc"
