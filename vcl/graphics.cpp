#include "graphics.h"

#include "desktopfacts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <utility>
#include <vector>

namespace vcl {

namespace {

constexpr ColorEntry kStandard[] = {
    {"clBlack", clBlack},   {"clMaroon", clMaroon},   {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple},   {"clTeal", clTeal},   {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},         {"clLime", clLime},   {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},   {"clWhite", clWhite},
};

constexpr ColorEntry kExtended[] = {
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
};

constexpr ColorEntry kSystem[] = {
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clHotLight", clHotLight},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuBar", clMenuBar},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuText", clMenuText},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
};

// What each system colour index stands for on this desktop: the palette role
// that plays the same part where Qt has one, the classic default otherwise.
struct SystemColor
{
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group = QPalette::Active;
    QRgb fallback = 0;
};

const std::array<SystemColor, 31> kSystemTable = {{
    {{}, QPalette::Active, qRgb(0xD4, 0xD0, 0xC8)},   // 0 scroll bar
    {{}, QPalette::Active, qRgb(0x3A, 0x6E, 0xA5)},   // 1 desktop
    {{}, QPalette::Active, qRgb(0x0A, 0x24, 0x6A)},   // 2 active caption
    {{}, QPalette::Active, qRgb(0x80, 0x80, 0x80)},   // 3 inactive caption
    {QPalette::Window, QPalette::Active, 0},          // 4 menu
    {QPalette::Base, QPalette::Active, 0},            // 5 window
    {{}, QPalette::Active, qRgb(0x00, 0x00, 0x00)},   // 6 window frame
    {QPalette::WindowText, QPalette::Active, 0},      // 7 menu text
    {QPalette::WindowText, QPalette::Active, 0},      // 8 window text
    {{}, QPalette::Active, qRgb(0xFF, 0xFF, 0xFF)},   // 9 caption text
    {{}, QPalette::Active, qRgb(0xD4, 0xD0, 0xC8)},   // 10 active border
    {{}, QPalette::Active, qRgb(0xD4, 0xD0, 0xC8)},   // 11 inactive border
    {{}, QPalette::Active, qRgb(0x80, 0x80, 0x80)},   // 12 application workspace
    {QPalette::Highlight, QPalette::Active, 0},       // 13 highlight
    {QPalette::HighlightedText, QPalette::Active, 0}, // 14 highlight text
    {QPalette::Button, QPalette::Active, 0},          // 15 button face
    {QPalette::Dark, QPalette::Active, 0},            // 16 button shadow
    {QPalette::WindowText, QPalette::Disabled, 0},    // 17 grey text
    {QPalette::ButtonText, QPalette::Active, 0},      // 18 button text
    {{}, QPalette::Active, qRgb(0xD4, 0xD0, 0xC8)},   // 19 inactive caption text
    {QPalette::Light, QPalette::Active, 0},           // 20 button highlight
    {QPalette::Shadow, QPalette::Active, 0},          // 21 3D dark shadow
    {QPalette::Midlight, QPalette::Active, 0},        // 22 3D light
    {QPalette::ToolTipText, QPalette::Active, 0},     // 23 info text
    {QPalette::ToolTipBase, QPalette::Active, 0},     // 24 info background
    {{}, QPalette::Active, qRgb(0x00, 0x00, 0x00)},   // 25 unused
    {QPalette::Link, QPalette::Active, 0},            // 26 hot light
    {{}, QPalette::Active, qRgb(0xA6, 0xCA, 0xF0)},   // 27 gradient active caption
    {{}, QPalette::Active, qRgb(0xC0, 0xC0, 0xC0)},   // 28 gradient inactive caption
    {QPalette::Highlight, QPalette::Active, 0},       // 29 menu highlight
    {QPalette::Window, QPalette::Active, 0},          // 30 menu bar
}};

} // namespace

std::span<const ColorEntry> standardColors()
{
    return kStandard;
}
std::span<const ColorEntry> extendedColors()
{
    return kExtended;
}
std::span<const ColorEntry> systemColors()
{
    return kSystem;
}

std::optional<TColor> colorFromIdent(QStringView ident)
{
    for (auto list : {standardColors(), extendedColors(), systemColors()}) {
        for (const ColorEntry &e : list) {
            if (ident.compare(QLatin1StringView(e.ident), Qt::CaseInsensitive) == 0)
                return e.color;
        }
    }
    return std::nullopt;
}

bool isSystemColor(TColor color)
{
    return (color & 0xFF000000u) == 0xFF000000u;
}

QColor resolveColor(TColor color)
{
    if (!isSystemColor(color))
        return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const std::uint32_t index = color & 0xFFu;
    if (index >= kSystemTable.size())
        return Qt::black;
    const SystemColor &s = kSystemTable[index];
    if (!s.role)
        return QColor::fromRgb(s.fallback);
    return QGuiApplication::palette().color(s.group, *s.role);
}

// Qt's own high-DPI scaling works in device-independent pixels and reports
// 96 here whenever it scales, so the classic fitting only acts where Qt does
// not scale (scaling turned off, or a density Qt leaves to the program).
int screenPixelsPerInch()
{
    if (const std::optional<int> given = desktopFacts().pixelsPerInch())
        return *given;
    static const int ppi = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    }();
    return ppi;
}

void installFaceSubstitutes()
{
    // Used only where the classic face is not installed. DejaVu Sans at
    // 11 px has the classic 13 px text height, so the windows keep their
    // designed layout; Liberation Sans has Arial's metrics.
    static constexpr std::pair<const char *, const char *> standIns[] = {
        {"MS Sans Serif", "DejaVu Sans"},
        {"Comic Sans MS", "Comic Neue"},
        {"Arial", "Liberation Sans"},
    };
    const QStringList installed = QFontDatabase::families();
    for (const auto &[face, standIn] : standIns) {
        if (!installed.contains(QLatin1StringView(face), Qt::CaseInsensitive))
            QFont::insertSubstitution(QString::fromLatin1(face), QString::fromLatin1(standIn));
    }
}

QPixmap readXpm(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The picture's lines are the C strings of the file.
    const QByteArray source = file.readAll();
    std::vector<QByteArray> lines;
    for (qsizetype open = source.indexOf('"'); open >= 0; open = source.indexOf('"', open + 1)) {
        const qsizetype close = source.indexOf('"', open + 1);
        if (close < 0)
            break;
        lines.push_back(source.mid(open + 1, close - open - 1));
        open = close;
    }
    if (lines.empty())
        return {};
    std::vector<const char *> xpm;
    for (const QByteArray &line : lines)
        xpm.push_back(line.constData());
    return QPixmap::fromImage(QImage(xpm.data()));
}

int textHeight(const QFont &font)
{
    // The classic text height of "0" is the font's cell: ascent plus
    // descent, the same for every character.
    return QFontMetrics(font).height();
}

} // namespace vcl

TFont::TFont() = default;

void TFont::Assign(const TFont &source)
{
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    charset_ = source.charset_;
    style_ = source.style_;
    changed();
}

void TFont::SetName(const QString &name)
{
    if (name == name_)
        return;
    name_ = name;
    changed();
}

void TFont::SetHeight(int height)
{
    if (height == height_)
        return;
    height_ = height;
    changed();
}

int TFont::GetSize() const
{
    return -qRound(height_ * 72.0 / vcl::screenPixelsPerInch());
}

void TFont::SetSize(int size)
{
    // Sizes far beyond any screen still map to a height, just a bounded one.
    const double pixels = static_cast<double>(size) * vcl::screenPixelsPerInch() / 72.0;
    SetHeight(-qRound(std::clamp(pixels, -1.0e6, 1.0e6)));
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    changed();
}

void TFont::SetCharset(int charset)
{
    if (charset == charset_)
        return;
    charset_ = charset;
    changed();
}

void TFont::SetStyle(int style)
{
    if (style == style_)
        return;
    style_ = style;
    changed();
}

QFont TFont::toQFont() const
{
    // A face that is not installed is asked for by its stand-in's name:
    // asked for by its own, Qt would look for it in vain and build a list of
    // fallback faces through fontconfig for it before trying the stand-in.
    const QStringList standIns = QFont::substitutes(name_);
    const QString face = standIns.isEmpty() ? name_ : standIns.first();
    // The character set needs nothing of its own: should the face lack a
    // letter, Qt takes it from the face fontconfig ranks next, and asks for
    // that ranking only then (a second family named here would have it
    // built for every font at its first use).
    QFont font(face);
    // Height 0 asks for the desktop's default text height.
    constexpr int largest = 4096;
    if (height_ != 0)
        font.setPixelSize(std::clamp(std::abs(height_), 1, largest));
    else
        font.setPointSize(QFont().pointSize() > 0 ? QFont().pointSize() : 9);
    font.setBold(style_ & fsBold);
    font.setItalic(style_ & fsItalic);
    font.setUnderline(style_ & fsUnderline);
    font.setStrikeOut(style_ & fsStrikeOut);
    return font;
}

void TFont::changed()
{
    if (onChange)
        onChange();
}

namespace vcl {

TColor colorValue(const DfmValue &value)
{
    if (value.kind == DfmValue::Kind::Integer)
        return static_cast<TColor>(static_cast<std::uint32_t>(value.number));
    const std::optional<TColor> color = colorFromIdent(value.toIdent());
    if (!color)
        throw ValueError(QStringLiteral("unknown colour"));
    return *color;
}

} // namespace vcl
