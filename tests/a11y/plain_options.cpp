// The options window's layout in plain Qt Widgets and nothing of the layer:
// what a screen reader makes of Qt's own controls, to hear the program against.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include "../colouridentifiers.h"

namespace {

// Builds the whole window in its constructor; the helpers below make each control a child of the
// window, so Qt deletes them with it.
class Options : public QWidget
{
public:
    Options()
    {
        setWindowTitle(QStringLiteral("Možnosti programu Kvirdla 1.0"));
        setFixedSize(249, 257);
        // The frame is a sibling of the controls it surrounds, not their parent, so their
        // coordinates are the window's. Created before them, it lies beneath them.
        auto *colours = new QGroupBox(QStringLiteral("Barvy"), this);
        colours->setGeometry(8, 8, 233, 113);
        auto *background = picker(16, 40, QStringLiteral("clBtnFace"));
        label(QStringLiteral("Barva pozadí"), 16, 24, background);
        auto *text = picker(16, 88, QStringLiteral("clBlack"));
        label(QStringLiteral("Barva textu"), 16, 72, text);
        auto *questionFrame = new QGroupBox(QStringLiteral("Vlastní otázka"), this);
        questionFrame->setGeometry(8, 128, 233, 89);
        auto *question = field(QStringLiteral("Učím se dobře?"), 16, 144);
        // No label has this field as its buddy, so the frame's title is given as its accessible
        // name.
        question->setAccessibleName(questionFrame->title());
        auto *size = new QSpinBox(this);
        size->setGeometry(160, 144, 73, 59);
        size->setRange(0, 99);
        size->setValue(85);
        label(QStringLiteral("Velikost"), 160, 128, size);
        auto *thanks = field(QStringLiteral("Děkuji"), 16, 184);
        label(QStringLiteral("Vlastní poděkování"), 16, 168, thanks);
        auto *ok = button(QStringLiteral("OK"), 8);
        auto *cancel = button(QStringLiteral("Storno"), 88);
        auto *apply = button(QStringLiteral("Použít"), 168);
        // The Tab key follows this list, not the order of creation. Each step links a neighbour
        // pair, from ok and cancel to background and text, so the index starts at 1.
        const QList<QWidget *> order{ok, cancel, apply, question, size, thanks, background, text};
        for (qsizetype i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
        ok->setFocus();
    }

private:
    QComboBox *picker(int x, int y, const QString &chosen)
    {
        auto *box = new QComboBox(this);
        box->setGeometry(x, y, 209, 22);
        for (const char *name : colourIdentifiers)
            box->addItem(QString::fromLatin1(name));
        // The names must be in the list first: a box that is not editable ignores a text it does
        // not hold.
        box->setCurrentText(chosen);
        return box;
    }
    QLineEdit *field(const QString &text, int x, int y)
    {
        auto *edit = new QLineEdit(text, this);
        edit->setGeometry(x, y, 137, 21);
        return edit;
    }
    void label(const QString &caption, int x, int y, QWidget *buddy)
    {
        auto *label = new QLabel(caption, this);
        label->move(x, y);
        // A screen reader takes the control's name from the label whose buddy it is.
        label->setBuddy(buddy);
    }
    QPushButton *button(const QString &caption, int x)
    {
        auto *button = new QPushButton(caption, this);
        button->setGeometry(x, 224, 75, 25);
        return button;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Options options;
    options.show();
    return app.exec();
}
