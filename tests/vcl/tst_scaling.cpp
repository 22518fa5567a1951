// Fitting a window to the screen: the font by the density, then controls,
// their own fonts and the client size by the text height of "0".

#include "testform.h"

#include "../../src/Unit2.h"

#include <vcl/graphics/density.h>
#include <vcl/testing/testing.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// A form of the classic kind at 96 pixels per inch: two buttons side by
// side, a label with a font of its own, an edit that keeps the window's.
// (The test form wants a frame and a static text too.)
QByteArray description(const QByteArray &face, int height, const QByteArray &density)
{
    return R"(object Test: TTestForm
  Left = 100
  Top = 80
  ClientWidth = 300
  ClientHeight = 200
  Font.Height = )" +
           QByteArray::number(height) + R"(
  Font.Name = ')" +
           face +
           R"('
)" + density +
           R"(  object first: TButton
    Left = 10
    Top = 20
    Width = 75
    Height = 25
    Caption = 'První'
  end
  object second: TButton
    Left = 85
    Top = 20
    Width = 75
    Height = 25
    Caption = 'Druhé'
  end
  object edit: TEdit
    Left = 10
    Top = 50
    Width = 121
    Height = 21
  end
  object label: TLabel
    Left = 10
    Top = 120
    Caption = 'Učím se'
    Font.Height = -40
    Font.Name = 'Comic Sans MS'
    ParentFont = False
  end
  object frame: TRadioGroup
    Left = 170
    Top = 10
    Width = 120
    Height = 100
    Caption = 'Rámeček'
  end
  object text: TStaticText
    Left = 10
    Top = 170
    Caption = 'Statický'
  end
end
)";
}

const QByteArray kDesigned = "  PixelsPerInch = 96\n  TextHeight = 13\n";

} // namespace

class ScalingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { vcl::installFaceSubstitutes(); }
    void cleanup() { vcl::testing::setScreenPixelsPerInch(std::nullopt); }

    void designedFaceKeepsTheLayout();
    void installedFacesAndStandIns_data();
    void installedFacesAndStandIns();
    void fitting_data();
    void fitting();
    void withoutTextHeightOnlyTheFontFollows();
    void qtScalingIsNotScaledAgain();
    void optionsWindowFitsAtEveryScale_data();
    void optionsWindowFitsAtEveryScale();
    void spinBoxFrameIsWhole();
    void ownSizesFollowTheFit_data();
    void ownSizesFollowTheFit();
};

// The stand-in for the classic window font has its text height, 13 px at
// 11 px, so at 96 pixels per inch every window keeps its designed layout.
void ScalingTest::designedFaceKeepsTheLayout()
{
    vcl::testing::setScreenPixelsPerInch(96);
    TTestForm form(nullptr);
    form.read(description("MS Sans Serif", -11, kDesigned));
    QCOMPARE(QFontInfo(form.font()).family(), u"DejaVu Sans");
    QCOMPARE(int(form.Font->Height), -11);
    QCOMPARE(form.size(), QSize(300, 200));
    QCOMPARE(form.first->widget()->geometry(), QRect(10, 20, 75, 25));
    QCOMPARE(form.second->widget()->geometry(), QRect(85, 20, 75, 25));
    QCOMPARE(int(form.label->Font->Height), -40);
}

// A classic face that is not installed is drawn in its stand-in; a face
// that is installed is drawn as it is, whatever stand-ins exist.
void ScalingTest::installedFacesAndStandIns_data()
{
    QTest::addColumn<QByteArray>("face");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("MS Sans Serif") << QByteArray("MS Sans Serif") << "DejaVu Sans";
    QTest::newRow("Comic Sans MS") << QByteArray("Comic Sans MS") << "Comic Neue";
    QTest::newRow("Arial") << QByteArray("Arial") << "Liberation Sans";
    QTest::newRow("installed: DejaVu Serif") << QByteArray("DejaVu Serif") << "DejaVu Serif";
    QTest::newRow("installed: Liberation Serif") << QByteArray("Liberation Serif") << "Liberation Serif";
}

void ScalingTest::installedFacesAndStandIns()
{
    QFETCH(QByteArray, face);
    vcl::testing::setScreenPixelsPerInch(96);
    TTestForm form(nullptr);
    form.read(description(face, -11, kDesigned));
    QTEST(QFontInfo(form.font()).family(), "drawn");
    QTEST(QFontInfo(form.edit->widget()->font()).family(), "drawn");
}

// The expected sizes are the installed fonts' own: DejaVu Sans (the stand-in
// for MS Sans Serif) has a cell, ascent plus descent, of 9 px at 8 px, 10 at
// 9, 13 at 11, 16 at 14, 19 at 16 and 20 at 17, and each size below is the
// designed one times that cell over the designed 13, rounded.
void ScalingTest::fitting_data()
{
    QTest::addColumn<QByteArray>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("density");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("fittedHeight"); // the window's font after the first step
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");
    QTest::addColumn<QRect>("edit");
    QTest::addColumn<QPoint>("labelAt");
    QTest::addColumn<int>("labelPixels");

    QTest::newRow("larger face at 96 dpi") // cell 19
        << QByteArray("DejaVu Sans") << -16 << kDesigned << 96 << -16 << QSize(438, 292) << QRect(15, 29, 109, 37)
        << QRect(124, 29, 110, 37) << QRect(15, 73, 176, 31) << QPoint(15, 175) << 58;
    QTest::newRow("smaller face at 96 dpi") // cell 9
        << QByteArray("DejaVu Sans") << -8 << kDesigned << 96 << -8 << QSize(208, 138) << QRect(7, 14, 52, 17)
        << QRect(59, 14, 52, 17) << QRect(7, 35, 84, 14) << QPoint(7, 83) << 28;
    QTest::newRow("120 dpi") // 14 px, cell 16
        << QByteArray("MS Sans Serif") << -11 << kDesigned << 120 << -14 << QSize(369, 246) << QRect(12, 25, 93, 30)
        << QRect(105, 25, 92, 30) << QRect(12, 62, 149, 25) << QPoint(12, 148) << 49;
    QTest::newRow("144 dpi, half rounds away from zero") // 16.5 px: 17, cell 20
        << QByteArray("MS Sans Serif") << -11 << kDesigned << 144 << -17 << QSize(462, 308) << QRect(15, 31, 116, 38)
        << QRect(131, 31, 115, 38) << QRect(15, 77, 187, 32) << QPoint(15, 185) << 62;
    QTest::newRow("72 dpi") // 8 px, cell 9
        << QByteArray("MS Sans Serif") << -11 << kDesigned << 72 << -8 << QSize(208, 138) << QRect(7, 14, 52, 17)
        << QRect(59, 14, 52, 17) << QRect(7, 35, 84, 14) << QPoint(7, 83) << 28;
    QTest::newRow("designed at 120 dpi, shown at 96") // 9 px, cell 10
        << QByteArray("MS Sans Serif") << -11 << QByteArray("  PixelsPerInch = 120\n  TextHeight = 13\n") << 96 << -9
        << QSize(231, 154) << QRect(8, 15, 57, 20) << QRect(65, 15, 58, 20) << QRect(8, 38, 93, 17) << QPoint(8, 92)
        << 31;
}

void ScalingTest::fitting()
{
    QFETCH(QByteArray, face);
    QFETCH(int, height);
    QFETCH(QByteArray, density);
    QFETCH(int, ppi);
    QFETCH(int, fittedHeight);
    QFETCH(int, labelPixels);

    vcl::testing::setScreenPixelsPerInch(ppi);
    TTestForm form(nullptr);
    form.read(description(face, height, density));

    // Step one: the window's font by the ratio of the densities.
    QCOMPARE(int(form.Font->Height), fittedHeight);
    // Step two: everything else by the ratio of the text heights.
    QTEST(form.size(), "size");
    QCOMPARE(form.pos(), QPoint(100, 80)); // the place on the screen is not scaled
    QTEST(form.first->widget()->geometry(), "first");
    QTEST(form.second->widget()->geometry(), "second");
    QCOMPARE(form.second->widget()->geometry().left(), form.first->widget()->geometry().right() + 1); // touching
    QTEST(form.edit->widget()->geometry(), "edit");
    // A font of its own scales with the text height; the window's font,
    // which the edit keeps, does not scale a second time.
    QCOMPARE(int(form.label->Font->Height), -labelPixels);
    QCOMPARE(form.label->widget()->font().pixelSize(), labelPixels);
    QCOMPARE(int(form.edit->Font->Height), fittedHeight);
    QCOMPARE(form.edit->widget()->font().pixelSize(), std::abs(fittedHeight));
    QTEST(form.label->widget()->pos(), "labelAt");
}

// A description that names no text height is not fitted in the second step.
void ScalingTest::withoutTextHeightOnlyTheFontFollows()
{
    vcl::testing::setScreenPixelsPerInch(120);
    TTestForm form(nullptr);
    form.read(description("MS Sans Serif", -11, "  PixelsPerInch = 96\n"));
    QCOMPARE(int(form.Font->Height), -14);
    QCOMPARE(form.size(), QSize(300, 200));
    QCOMPARE(form.first->widget()->geometry(), QRect(10, 20, 75, 25));
}

// Where Qt scales the screen by itself (a device pixel ratio), the layer
// works in Qt's device-independent pixels: the density it sees is 96, so
// nothing is scaled twice, and the window's place stays where it was
// designed, in the screen's own pixels. Run with QT_SCALE_FACTOR set.
void ScalingTest::qtScalingIsNotScaledAgain()
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (ratio == 1.0)
        QSKIP("Qt does not scale this screen");
    QCOMPARE(vcl::screenPixelsPerInch(), 96);
    TTestForm form(nullptr);
    form.read(description("MS Sans Serif", -11, kDesigned));
    QCOMPARE(form.size(), QSize(300, 200));
    QVERIFY(std::abs(form.x() * ratio - 100) <= 1);
    QVERIFY(std::abs(form.y() * ratio - 80) <= 1);
}

namespace {

bool isCaption(const QWidget *w)
{
    return dynamic_cast<const TStaticText *>(w) || dynamic_cast<const TLabel *>(w);
}

} // namespace

// A desktop density is met in one of three ways: Qt scales by the density
// (the layer sees 96 pixels per inch), Qt does not scale
// (QT_ENABLE_HIGHDPI_SCALING=0: the layer fits the window to the density) or
// Qt scales by the factor rounded to a whole number and leaves the rest to
// the layer (QT_SCALE_FACTOR_ROUNDING_POLICY=Round). Each row is Qt's factor
// and the density the layer then sees; the rows of the factor this run's
// screen has are run (the test is registered once for each factor).
void ScalingTest::optionsWindowFitsAtEveryScale_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<int>("ppi");
    const struct
    {
        const char *name;
        qreal factor;
        int ppi;
    } rows[] = {
        {"96 dpi", 1.0, 96},
        {"120 dpi, Qt scaling", 1.25, 96},
        {"144 dpi, Qt scaling", 1.5, 96},
        {"192 dpi, Qt scaling or rounded", 2.0, 96},
        {"120 dpi, scaling off or rounded", 1.0, 120},
        {"144 dpi, scaling off", 1.0, 144},
        {"192 dpi, scaling off", 1.0, 192},
        {"144 dpi, rounded", 2.0, 72},
    };
    const qreal factor = QGuiApplication::primaryScreen()->devicePixelRatio();
    for (const auto &row : rows) {
        if (qFuzzyCompare(row.factor, factor))
            QTest::newRow(row.name) << row.factor << row.ppi;
    }
}

// Every caption whole, no caption over a control, and every control takes
// the pointer where it is drawn.
void ScalingTest::optionsWindowFitsAtEveryScale()
{
    QFETCH(int, ppi);
    vcl::testing::setScreenPixelsPerInch(ppi);
    TForm2 form(nullptr);
    form.load();

    const QList<QWidget *> widgets = form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : widgets) {
        const auto *control = dynamic_cast<TControl *>(w);
        QVERIFY(control);
        const QString name = w->objectName();
        if (isCaption(w)) {
            const QSize needed = vcl::captionSize(w->font(), control->Caption);
            QVERIFY2(needed.width() <= w->width() && needed.height() <= w->height(), qPrintable(name + " is cut"));
            for (QWidget *other : widgets) {
                if (other != w && !isCaption(other) && !dynamic_cast<TRadioGroup *>(other))
                    QVERIFY2(!w->geometry().intersects(other->geometry()),
                             qPrintable(name + " lies over " + other->objectName()));
            }
        } else if (auto *frame = dynamic_cast<TRadioGroup *>(w)) {
            const int needed = QFontMetrics(w->font()).horizontalAdvance(frame->title());
            QVERIFY2(8 + needed + 2 <= w->width(), qPrintable(name + "'s caption is cut"));
        } else {
            // The centre and a point just inside the top left corner.
            for (const QPoint at : {w->geometry().center(), w->geometry().topLeft() + QPoint(2, 2)}) {
                QWidget *hit = form.childAt(at);
                QVERIFY2(hit && (hit == w || w->isAncestorOf(hit)),
                         qPrintable(QStringLiteral("%1 at %2,%3 takes the click of %4")
                                        .arg(hit ? hit->objectName() : QStringLiteral("nothing"))
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(name)));
            }
        }
    }
}

// The spin box's frame shows its bottom line at Qt's factor too: the last
// row of pixels of the box is darker than the field inside it.
void ScalingTest::spinBoxFrameIsWhole()
{
    vcl::testing::setScreenPixelsPerInch(96);
    TForm2 form(nullptr);
    form.load();
    form.show(); // the box's field is made when it is first shown
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect box = form.SpinEdit1->widget()->geometry();
    const int x = qFloor((box.left() + box.width() / 3) * ratio);
    const int inside = qFloor(box.center().y() * ratio);
    // The last row of device pixels wholly inside the box.
    const int bottom = qFloor((box.top() + box.height()) * ratio) - 1;
    const QColor field = shot.pixelColor(x, inside);
    QVERIFY2(shot.pixelColor(x, bottom).lightness() < field.lightness(),
             qPrintable(QStringLiteral("row %1 at %2x").arg(bottom).arg(ratio)));
    // The arrow column's right edge: the last column of device pixels wholly
    // inside the box, a quarter down (on the up arrow's face, off its arrow),
    // is its bevel's dark line.
    const int right = qFloor((box.left() + box.width()) * ratio) - 1;
    const int y = qFloor((box.top() + box.height() / 4) * ratio);
    const QColor face = shot.pixelColor(right - qCeil(3 * ratio), y);
    const QColor edge = shot.pixelColor(right, y);
    QVERIFY2(edge.lightness() < face.lightness() - 40,
             qPrintable(
                 QStringLiteral("column %1 at %2x: %3 beside %4").arg(right).arg(ratio).arg(edge.name(), face.name())));
}

// The options window's font is MS Sans Serif at 11 px, drawn in DejaVu
// Sans: 11 px (a cell of 13) at 96 dpi, 14 px (16) at 120, 17 px (20) at
// 144. The swatch is 16 designed pixels less one above and one below, the
// arrow column 15, each times the cell over 13.
void ScalingTest::ownSizesFollowTheFit_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("swatch");
    QTest::addColumn<int>("arrows");
    QTest::newRow("96 dpi") << 96 << 14 << 15;
    QTest::newRow("120 dpi") << 120 << 18 << 18;
    QTest::newRow("144 dpi") << 144 << 23 << 23;
}

// Where the layer fits the options window by itself, the colour pickers'
// rows and the spin box's arrow column grow with the rest: the swatch, as
// high as the row less a pixel above and below, and the arrow column, from
// the box's right edge to its light left edge, measured on the screen.
void ScalingTest::ownSizesFollowTheFit()
{
    QFETCH(int, ppi);
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0)
        QSKIP("the layer fits by itself where Qt does not scale");
    vcl::testing::setScreenPixelsPerInch(ppi);
    TForm2 form(nullptr);
    form.load();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The swatch's frame is black (clBtnFace is light): the first column from
    // the left with black in it is the frame's, as high as the swatch.
    const QImage picker = form.barva_edit->grab().toImage();
    int swatch = 0;
    for (int x = 0; x < picker.width() && !swatch; ++x) {
        for (int y = 0, run = 0; y < picker.height(); ++y) {
            run = picker.pixelColor(x, y) == Qt::black ? run + 1 : 0;
            swatch = std::max(swatch, run);
        }
    }
    QTEST(swatch, "swatch");

    // A quarter down the box, from its right edge left to the first white
    // pixel, the up arrow's light left edge: the arrow column.
    const QImage spin = form.SpinEdit1->widget()->grab().toImage();
    const int y = spin.height() / 4;
    int x = spin.width() - 1;
    while (x > 0 && spin.pixelColor(x, y) != Qt::white)
        --x;
    QTEST(spin.width() - x, "arrows");
}

QTEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
