// The colour picker: its entries, its open list, typing to pick a colour,
// and how each row is drawn.

#include "../colouridentifiers.h"
#include <vcl/controls/colorbox.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// A palette whose colours tell the roles apart in a picture.
QPalette testPalette()
{
    // Starts from the application's palette, so roles not set here and the whole Disabled group
    // keep their usual colours. Two values matter for the swatch frame's limit of 192: the highest
    // component of Highlight is 0x90 (144) and of Button 0xB0 (176), so both count as dark, while
    // Base is white and does not.
    QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(0x10, 0x30, 0x90));
        palette.setColor(group, QPalette::HighlightedText, QColor(0xF0, 0xF0, 0x20));
        palette.setColor(group, QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
        palette.setColor(group, QPalette::WindowText, QColor(0x00, 0x00, 0x00));
        palette.setColor(group, QPalette::Button, QColor(0xB0, 0xA0, 0x90));
    }
    return palette;
}

QColor pixel(const QImage &image, int x, int y)
{
    // The QColor made from a QRgb is opaque whatever the image holds, so it compares equal to the
    // opaque colours the tests write out.
    return QColor(image.pixel(x, y));
}

// The image of one row, 200 x 16, as the picker draws it.
QImage drawRow(TColor color, bool selected, bool focused, const QString &ident = QStringLiteral("clBlack"))
{
    QImage image(200, 16, QImage::Format_RGB32);
    // Magenta is in none of the expected colours, so a pixel the row's painting leaves out fails a
    // comparison instead of passing by chance.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    vcl::ColorRow row{color, ident, selected, focused};
    vcl::drawColorRow(painter, image.rect(), row, QApplication::font(), clWindow, clWindowText);
    return image;
}

// Columns of the image where anything but `fill` is drawn, from `from` on.
int firstInkColumn(const QImage &image, const QColor &fill, int from)
{
    // Goes column by column from the left and leaves out the top and bottom pixel rows. With no
    // ink at all the result is -1, which fails a caller's check for a range of columns.
    for (int x = from; x < image.width(); ++x)
        for (int y = 1; y < image.height() - 1; ++y)
            if (pixel(image, x, y) != fill)
                return x;
    return -1;
}

// A key as the desktop delivers it, at a time of the test's choosing.
void typeAt(QWidget *target, QChar c, quint64 time)
{
    // Qt's key codes for letters and digits are the codes of the upper-case characters, so 'c' and
    // 'C' both become Key_C and '3' becomes Key_3. The case typed survives only in the event's
    // text, and no Shift is reported for capitals.
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    press.setTimestamp(time);
    // sendEvent delivers at once and straight to the target, so the event can live on the stack
    // and arrives with the time set here.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    release.setTimestamp(time);
    QApplication::sendEvent(target, &release);
}

} // namespace

// Qt Test calls initTestCase() once, then init() and cleanup() around each test and each row of
// its data. So every row gets a new window and picker with clBtnFace selected, and nothing a row
// selects or opens carries over to the next.
class ColorBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsTheFiftyColours();
    void cannotBeTypedInto();
    void openListShowsEightRowsWithAScrollBar();
    void typeAhead_data();
    void typeAhead();
    void typeAheadWithoutTimes();
    void typeAheadInTheOpenListWaitsForEnter();
    void frameColour_data();
    void frameColour();
    void rowLayout_data();
    void rowLayout();
    void focusRectangle();
    void closedPickerShowsItsRow();
    void openListDrawsItsRows();
    void systemColoursFollowThePalette();

private:
    QWidget *window_ = nullptr;
    // A child of window_, which deletes it; the pointer is good only between init() and cleanup().
    TColorBox *box_ = nullptr;
    // The palette from before the first test. It is application-wide, so cleanup() has to put it
    // back after each test, above all after the one that changes it midway.
    QPalette saved_;
};

void ColorBoxTest::initTestCase()
{
    saved_ = QApplication::palette();
}

void ColorBoxTest::init()
{
    // Set before the controls exist, so that they are built and first painted in the test's
    // colours.
    QApplication::setPalette(testPalette());
    window_ = new QWidget;
    window_->resize(260, 80);
    box_ = new TColorBox(window_);
    box_->setGeometry(16, 16, 209, 22);
    // The starting point several tests rely on: a key that matches nothing, or a list closed with
    // Esc, must leave this colour selected.
    box_->Selected = clBtnFace;
    window_->show();
    // A widget has the focus only in an active window, so the wait has to come before setFocus();
    // the closed picker's highlight depends on it.
    QVERIFY(QTest::qWaitForWindowActive(window_));
    box_->setFocus();
}

void ColorBoxTest::cleanup()
{
    // Takes the picker with it. The window goes before the palette is restored, so no control of
    // this test is left to react to the change.
    delete window_;
    QApplication::setPalette(saved_);
}

void ColorBoxTest::listsTheFiftyColours()
{
    QCOMPARE(box_->count(), 50);
    // The order is checked as well as the names: entry i must be identifier i of the table. Typing
    // a prefix depends on it, as the first match wins.
    for (int i = 0; i < 50; ++i)
        QCOMPARE(box_->itemText(i), QString::fromLatin1(colourIdentifiers[i]));

    // What the person gets: the fixed colours as they are, the system
    // colours as the value that stands for the desktop's colour.
    const std::pair<const char *, QRgb> fixed[] = {
        {"clMaroon", 0x800000},  {"clOlive", 0x808000}, {"clNavy", 0x000080},    {"clSilver", 0xC0C0C0},
        {"clRed", 0xFF0000},     {"clBlue", 0x0000FF},  {"clAqua", 0x00FFFF},    {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA0A0A4},
    };
    for (const auto &[ident, rgb] : fixed) {
        box_->setCurrentIndex(box_->findText(QString::fromLatin1(ident)));
        // rgb() carries an opaque alpha of 0xFF in its top byte; the mask drops it, so clMaroon's
        // 0xFF800000 compares as 0x800000, written red, green, blue.
        QCOMPARE(vcl::resolveColor(box_->Selected).rgb() & 0xFFFFFF, rgb);
    }
    const std::pair<const char *, unsigned> system[] = {
        {"clActiveBorder", 10}, {"clBackground", 1}, {"clBtnFace", 15},    {"clHotLight", 26},
        {"clMenuBar", 30},      {"clScrollBar", 0},  {"cl3DDkShadow", 21}, {"clWindowText", 8},
    };
    for (const auto &[ident, index] : system) {
        box_->setCurrentIndex(box_->findText(QString::fromLatin1(ident)));
        // A system colour is kept as its index with 0xFF in the top byte, not as the colour it
        // stands for now: clBtnFace, index 15, is 0xFF00000F. Compared as unsigned because the top
        // bit is set.
        QCOMPARE(unsigned(box_->Selected()), 0xFF000000u + index);
    }
    for (const char *missing : {"clNone", "clDefault"})
        QCOMPARE(box_->findText(QString::fromLatin1(missing)), -1);
}

void ColorBoxTest::cannotBeTypedInto()
{
    QVERIFY(!box_->isEditable());
    QVERIFY(!box_->lineEdit());
    // No identifier begins with x, so the keys neither edit the text nor move the selection.
    QTest::keyClicks(box_, "xyz");
    QCOMPARE(box_->currentText(), u"clBtnFace");
}

void ColorBoxTest::openListShowsEightRowsWithAScrollBar()
{
    QCOMPARE(box_->ItemHeight(), 16);
    box_->showPopup();
    QAbstractItemView *view = box_->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex first = box_->model()->index(0, 0);
    QCOMPARE(view->visualRect(first).height(), 16);
    // The viewport leaves out the list's frame, so its height is exactly 128 pixels. The 50
    // entries need 800, hence the scroll bar.
    QCOMPARE(view->viewport()->height(), 8 * 16);
    QVERIFY(view->verticalScrollBar()->isVisible());
    // The list opens below the picker.
    QVERIFY(view->window()->geometry().top() >= box_->mapToGlobal(QPoint(0, box_->height())).y() - 1);
    // The selected colour is in sight.
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
    box_->hidePopup();
}

void ColorBoxTest::typeAhead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");

    // Keys 100 ms apart; "|" is a pause of 500 ms, "~" one of 499 ms.
    QTest::newRow("one letter") << "c"
                                << "clBlack";
    // The search starts at the top of the list, not after the current entry: with clBtnFace
    // selected, a prefix that fits every entry still goes to clBlack.
    QTest::newRow("prefix of every identifier") << "cl"
                                                << "clBlack";
    QTest::newRow("first of several") << "clb"
                                      << "clBlack";
    QTest::newRow("narrowed") << "clblu"
                              << "clBlue";
    QTest::newRow("narrowed elsewhere") << "clbt"
                                        << "clBtnFace";
    QTest::newRow("upper case") << "CLBTNS"
                                << "clBtnShadow";
    QTest::newRow("standard before system") << "clw"
                                            << "clWhite";
    QTest::newRow("system") << "clwi"
                            << "clWindow";
    QTest::newRow("longest") << "clwindowt"
                             << "clWindowText";
    QTest::newRow("digit") << "cl3dl"
                           << "cl3DLight";
    QTest::newRow("extended") << "clme"
                              << "clMedGray";
    QTest::newRow("no colour begins so") << "q"
                                         << "clBtnFace";
    // The "c" and "l" have already moved the selection to clBlack; the "q" that fits nothing
    // leaves it there and does not bring clBtnFace back.
    QTest::newRow("no match keeps the last found") << "clq"
                                                   << "clBlack";
    // A letter that fits nothing stays in the prefix. Were the "q" dropped, the "r" would make
    // "clr" and select clRed.
    QTest::newRow("no match, then more") << "clqr"
                                         << "clBlack";
    QTest::newRow("pause starts anew") << "clr|c"
                                       << "clBlack";
    QTest::newRow("pause, then a new prefix") << "clr|clg"
                                              << "clGreen";
    QTest::newRow("just under the pause goes on") << "clr~e"
                                                  << "clRed";
    // This row tells the two cases apart: at 499 ms the prefix becomes "clrc", which fits nothing,
    // and clRed stays. Had the prefix started anew, "c" would have selected clBlack.
    QTest::newRow("just under the pause, no match") << "clr~c"
                                                    << "clRed";
    QTest::newRow("a space matches nothing") << "cl "
                                             << "clBlack";
}

void ColorBoxTest::typeAhead()
{
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    // The same keys must give the same colour with the list closed, where they go to the picker,
    // and open, where they go to the view.
    for (bool open : {false, true}) {
        box_->Selected = clBtnFace;
        QWidget *target = box_;
        if (open) {
            box_->showPopup();
            QTRY_VERIFY(box_->view()->isVisible());
            target = box_->view();
        }
        // The open round starts 100 seconds after the closed one, far beyond the 500 ms limit, so
        // letters left from the first round cannot join the second's prefix.
        quint64 time = 100000 + (open ? 100000 : 0);
        for (QChar c : typed) {
            if (c == u'|') {
                // The time has already moved 100 ms past the last key, so only the rest is added.
                // In "clr|c" the keys fall at 100000, 100100 and 100200, and the last "c" at
                // 100700, exactly 500 ms after the "r".
                time += 500 - 100;
                continue;
            }
            if (c == u'~') {
                time += 499 - 100;
                continue;
            }
            typeAt(target, c, time);
            time += 100;
        }
        if (open) {
            // While the list is open the match shows as the view's current row, which must also be
            // scrolled into sight; Return then makes it the picker's own text, checked below for
            // both rounds.
            QCOMPARE(box_->view()->currentIndex().data().toString(), selected);
            QVERIFY(
                box_->view()->viewport()->rect().intersects(box_->view()->visualRect(box_->view()->currentIndex())));
            QTest::keyClick(box_->view(), Qt::Key_Return);
            QTRY_VERIFY(!box_->view()->isVisible());
        }
        QCOMPARE(box_->currentText(), selected);
    }
}

void ColorBoxTest::typeAheadWithoutTimes()
{
    // Keys the program sends itself carry no time: the clock decides.
    QTest::keyClicks(box_, "clgr");
    QCOMPARE(box_->currentText(), u"clGreen");
    // Joins the prefix only if it comes soon enough by the real clock: "clgra" is clGray. On its
    // own, "a" would fit nothing and clGreen would stay.
    QTest::keyClicks(box_, "a");
    QCOMPARE(box_->currentText(), u"clGray");
}

void ColorBoxTest::typeAheadInTheOpenListWaitsForEnter()
{
    box_->showPopup();
    QTRY_VERIFY(box_->view()->isVisible());
    typeAt(box_->view(), u'c', 5000);
    typeAt(box_->view(), u'l', 5050);
    typeAt(box_->view(), u'y', 5100);
    // The keys are 50 ms apart and form "cly". Only the view's current row moves; Selected keeps
    // its value until Enter.
    QCOMPARE(box_->view()->currentIndex().data().toString(), u"clYellow");
    QCOMPARE(box_->Selected(), clBtnFace);
    // Esc closes the list and keeps the colour chosen before.
    QTest::keyClick(box_->view(), Qt::Key_Escape);
    QTRY_VERIFY(!box_->view()->isVisible());
    QCOMPARE(box_->Selected(), clBtnFace);
}

void ColorBoxTest::frameColour_data()
{
    // Qt Test runs a data function before init(), so the test palette is not yet in force here.
    // The expected system colours are therefore written out with the values testPalette() gives
    // them.
    QTest::addColumn<TColor>("color");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("frame");

    const QColor white(Qt::white), black(Qt::black);
    // No component above 192: the entry's own colour, white when selected.
    QTest::newRow("black") << clBlack << false << black;
    QTest::newRow("black, selected") << clBlack << true << white;
    QTest::newRow("maroon") << clMaroon << false << QColor(0x80, 0, 0);
    QTest::newRow("maroon, selected") << clMaroon << true << white;
    QTest::newRow("silver, 192 is not above") << clSilver << false << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("silver, selected") << clSilver << true << white;
    QTest::newRow("med gray") << clMedGray << false << QColor(0xA0, 0xA0, 0xA4);
    // Any component above 192: black, selected or not.
    QTest::newRow("red") << clRed << false << black;
    QTest::newRow("red, selected") << clRed << true << black;
    QTest::newRow("lime") << clLime << false << black;
    QTest::newRow("blue, only blue high") << clBlue << true << black;
    QTest::newRow("money green, green 220") << clMoneyGreen << false << black;
    QTest::newRow("sky blue") << clSkyBlue << false << black;
    QTest::newRow("white") << clWhite << false << black;
    // A system colour is judged by its current value.
    QTest::newRow("highlight, dark now") << clHighlight << false << QColor(0x10, 0x30, 0x90);
    QTest::newRow("highlight, dark now, selected") << clHighlight << true << white;
    QTest::newRow("window, white now") << clWindow << false << black;
    QTest::newRow("button face, 176 now") << clBtnFace << false << QColor(0xB0, 0xA0, 0x90);
}

void ColorBoxTest::frameColour()
{
    QFETCH(TColor, color);
    QFETCH(bool, selected);
    QFETCH(QColor, frame);
    // Drawn without the focus, as the dotted outline would cover the outermost pixels checked
    // first.
    const QImage row = drawRow(color, selected, false);
    const QColor fill = selected ? QColor(0x10, 0x30, 0x90) : QColor(Qt::white);
    const QColor inner = vcl::resolveColor(color);

    // The row's outermost pixels around the swatch show the row's fill.
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(pixel(row, 0, i), fill);
        QCOMPARE(pixel(row, 15, i), fill);
        QCOMPARE(pixel(row, i, 0), fill);
        QCOMPARE(pixel(row, i, 15), fill);
    }
    // The swatch: 14 x 14 from (1, 1), its outermost pixels the frame.
    for (int i = 1; i <= 14; ++i) {
        QCOMPARE(pixel(row, i, 1), frame);
        QCOMPARE(pixel(row, i, 14), frame);
        QCOMPARE(pixel(row, 1, i), frame);
        QCOMPARE(pixel(row, 14, i), frame);
    }
    // Inside the one-pixel frame, 12 x 12 pixels are left for the colour itself.
    for (int y = 2; y <= 13; ++y)
        for (int x = 2; x <= 13; ++x)
            QCOMPARE(pixel(row, x, y), inner);
}

void ColorBoxTest::rowLayout_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("plain") << false << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("selected") << true << QColor(0x10, 0x30, 0x90) << QColor(0xF0, 0xF0, 0x20);
}

void ColorBoxTest::rowLayout()
{
    QFETCH(bool, selected);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    const QImage row = drawRow(clRed, selected, false, QStringLiteral("clHighlight"));

    // Nothing in the 5 px between the swatch and the identifier, which
    // starts right after them (a glyph may keep a pixel of bearing).
    for (int x = 15; x < 20; ++x)
        for (int y = 0; y < 16; ++y)
            QCOMPARE(pixel(row, x, y), fill);
    // The swatch ends at column 14, so the search starts just after it.
    const int first = firstInkColumn(row, fill, 15);
    QVERIFY2(first >= 20 && first <= 21, qPrintable(QString::number(first)));

    // The identifier is drawn in the row's text colour, centred in the row.
    int top = 16, bottom = -1;
    // Smoothed glyph edges blend text and fill, so one pixel of the exact text colour is enough.
    bool exact = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 20; x < row.width(); ++x) {
            const QColor c = pixel(row, x, y);
            if (c == fill)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            exact = exact || c == text;
        }
    // Has to come before the centring check: with no ink, top and bottom keep 16 and -1, whose sum
    // of 15 would pass as perfectly centred.
    QVERIFY(exact);
    // The middle of 16 rows lies between rows 7 and 8, so centred ink has top + bottom = 15, as
    // with rows 3 to 12. A difference of 3 allows the ink to sit 1.5 pixels off.
    QVERIFY2(std::abs((top + bottom) - 15) <= 3, qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
}

void ColorBoxTest::focusRectangle()
{
    for (bool selected : {false, true}) {
        const QColor fill = selected ? QColor(0x10, 0x30, 0x90) : QColor(Qt::white);
        const QColor dots = selected ? QColor(0xF0, 0xF0, 0x20) : QColor(Qt::black);
        const QImage plain = drawRow(clRed, selected, false);
        const QImage focused = drawRow(clRed, selected, true);
        // Every other pixel of the outline, on all four sides.
        for (int x = 0; x + 1 < 200; ++x) {
            QCOMPARE(pixel(plain, x, 0), fill);
            // Neighbours that always differ, each being either dot or fill, can only alternate;
            // this holds whichever of the two the corner starts with.
            QVERIFY(pixel(focused, x, 0) != pixel(focused, x + 1, 0));
            QVERIFY(pixel(focused, x, 15) != pixel(focused, x + 1, 15));
            QVERIFY(pixel(focused, x, 0) == dots || pixel(focused, x, 0) == fill);
        }
        for (int y = 0; y + 1 < 16; ++y) {
            QVERIFY(pixel(focused, 0, y) != pixel(focused, 0, y + 1));
            QVERIFY(pixel(focused, 199, y) != pixel(focused, 199, y + 1));
        }
        // The swatch is untouched.
        QCOMPARE(pixel(focused, 1, 1), QColor(Qt::black));
        QCOMPARE(pixel(focused, 7, 7), QColor(Qt::red));
    }
}

void ColorBoxTest::closedPickerShowsItsRow()
{
    box_->Selected = clYellow;
    const QColor highlight(0x10, 0x30, 0x90);
    auto count = [](const QImage &image, const QColor &color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += pixel(image, x, y) == color;
        return n;
    };
    // Focused: the row is highlighted; the yellow swatch is 12 x 12 inside.
    QVERIFY(box_->hasFocus());
    QImage shot = box_->grab().toImage();
    // The count can be exact because nothing else is pure yellow: the frame is black, as yellow
    // has components above 192, and the highlighted text is 0xF0F020, not 0xFFFF00.
    QCOMPARE(count(shot, QColor(Qt::yellow)), 12 * 12);
    QVERIFY(count(shot, highlight) > 100);
    // Not focused: no highlight.
    window_->setFocus();
    shot = box_->grab().toImage();
    QCOMPARE(count(shot, QColor(Qt::yellow)), 12 * 12);
    QCOMPARE(count(shot, highlight), 0);
}

void ColorBoxTest::openListDrawsItsRows()
{
    // The picture holds only the rows in sight, so the list has to open at a place where both rows
    // checked below are visible.
    box_->Selected = clNavy;
    box_->showPopup();
    QAbstractItemView *view = box_->view();
    QTRY_VERIFY(view->isVisible());
    const QImage shot = view->viewport()->grab().toImage();
    // The classic colours' fixed values: navy is 0, 0, 128, purple 128, 0, 128.
    const struct
    {
        const char *ident;
        QColor swatch;
        bool selected;
    } rows[] = {{"clNavy", QColor(0, 0, 0x80), true}, {"clPurple", QColor(0x80, 0, 0x80), false}};
    for (const auto &[ident, swatch, selected] : rows) {
        const QRect row = view->visualRect(box_->model()->index(box_->findText(QString::fromLatin1(ident)), 0));
        QCOMPARE(row.height(), 16);
        const QPoint at = row.topLeft();
        // Three points across the row: column 7 is inside the swatch, column 1 on its frame,
        // column 17 in the gap before the text. Navy and purple have no component above 192, so
        // the frame is white on the selected row and the swatch's own colour on the other.
        QCOMPARE(pixel(shot, at.x() + 7, at.y() + 7), swatch);
        QCOMPARE(pixel(shot, at.x() + 1, at.y() + 7), selected ? QColor(Qt::white) : swatch);
        QCOMPARE(pixel(shot, at.x() + 17, at.y() + 8), selected ? QColor(0x10, 0x30, 0x90) : QColor(Qt::white));
    }
    box_->hidePopup();
}

void ColorBoxTest::systemColoursFollowThePalette()
{
    // What is on the screen, not a fresh paint: the picker must repaint
    // by itself when the desktop's colours change.
    auto onScreen = [this](const QColor &color) {
        // Lets a pending repaint happen before the screen is read.
        QCoreApplication::processEvents();
        const QImage shot = window_->screen()->grabWindow(window_->winId()).toImage();
        // The picture covers the window, and pos() is relative to that window, so the two share
        // coordinates.
        const QRect area(box_->pos(), box_->size());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (pixel(shot, x, y) == color)
                    return true;
        return false;
    };
    box_->Selected = clBtnFace;
    window_->setFocus();
    QTRY_VERIFY(onScreen(QColor(0xB0, 0xA0, 0x90)));
    QPalette changed = QApplication::palette();
    // With no group named, the colour is set for all of them, so it applies whether or not the
    // window is active.
    changed.setColor(QPalette::Button, QColor(0x33, 0x66, 0x99));
    QApplication::setPalette(changed);
    QTRY_VERIFY(onScreen(QColor(0x33, 0x66, 0x99)));
    // The new colour's highest component is 0x99 (153), so the frame takes it too and no edge of
    // the old swatch may remain.
    QVERIFY(!onScreen(QColor(0xB0, 0xA0, 0x90)));
}

QTEST_MAIN(ColorBoxTest)
#include "tst_colorbox.moc"
