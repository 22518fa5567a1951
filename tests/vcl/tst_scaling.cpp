// Fitting a window to the screen: the font by the density, then controls,
// their own fonts and the client size by the text height of "0".

#include "testform.h"

#include <vcl/testing.h>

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

int scaled(int value, int m, int d)
{
    return int(std::lround(double(value) * m / d));
}

// The text height of "0" as the desktop draws the font.
int textHeight(const QString &face, int height)
{
    QFont font(face);
    font.setPixelSize(std::abs(height));
    return QFontMetrics(font).height();
}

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

void ScalingTest::fitting_data()
{
    QTest::addColumn<QByteArray>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("density");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("fittedHeight"); // the window's font after the first step

    QTest::newRow("larger face at 96 dpi") << QByteArray("DejaVu Sans") << -16 << kDesigned << 96 << -16;
    QTest::newRow("smaller face at 96 dpi") << QByteArray("DejaVu Sans") << -8 << kDesigned << 96 << -8;
    QTest::newRow("120 dpi") << QByteArray("MS Sans Serif") << -11 << kDesigned << 120 << -14;
    QTest::newRow("144 dpi, half rounds away from zero")
        << QByteArray("MS Sans Serif") << -11 << kDesigned << 144 << -17;
    QTest::newRow("72 dpi") << QByteArray("MS Sans Serif") << -11 << kDesigned << 72 << -8;
    QTest::newRow("designed at 120 dpi, shown at 96")
        << QByteArray("MS Sans Serif") << -11 << QByteArray("  PixelsPerInch = 120\n  TextHeight = 13\n") << 96 << -9;
}

void ScalingTest::fitting()
{
    QFETCH(QByteArray, face);
    QFETCH(int, height);
    QFETCH(QByteArray, density);
    QFETCH(int, ppi);
    QFETCH(int, fittedHeight);

    vcl::testing::setScreenPixelsPerInch(ppi);
    TTestForm form(nullptr);
    form.read(description(face, height, density));

    // Step one: the window's font by the ratio of the densities.
    QCOMPARE(int(form.Font->Height), fittedHeight);
    // Step two: everything else by the ratio of the text heights.
    const int m = textHeight(QString::fromLatin1(face), fittedHeight);
    const int d = 13;
    QVERIFY2(m != d, "the case must make the text height differ");

    QCOMPARE(form.size(), QSize(scaled(300, m, d), scaled(200, m, d)));
    QCOMPARE(form.pos(), QPoint(100, 80)); // the place on the screen is not scaled
    const QRect first = form.first->widget()->geometry();
    const QRect second = form.second->widget()->geometry();
    QCOMPARE(first.topLeft(), QPoint(scaled(10, m, d), scaled(20, m, d)));
    QCOMPARE(first.right() + 1, scaled(85, m, d));
    QCOMPARE(second.left(), first.right() + 1); // side by side, still touching
    QCOMPARE(second.right() + 1, scaled(160, m, d));
    QCOMPARE(form.edit->widget()->geometry(),
             QRect(scaled(10, m, d), scaled(50, m, d), scaled(131, m, d) - scaled(10, m, d),
                   scaled(71, m, d) - scaled(50, m, d)));
    // A font of its own scales with the text height; the window's font,
    // which the edit keeps, does not scale a second time.
    QCOMPARE(int(form.label->Font->Height), scaled(-40, m, d));
    QCOMPARE(form.label->widget()->font().pixelSize(), scaled(40, m, d));
    QCOMPARE(int(form.edit->Font->Height), fittedHeight);
    QCOMPARE(form.edit->widget()->font().pixelSize(), std::abs(fittedHeight));
    QCOMPARE(form.label->widget()->pos(), QPoint(scaled(10, m, d), scaled(120, m, d)));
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

QTEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
