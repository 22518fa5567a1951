#pragma once

#include "classes.h"
#include "property.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <span>

// 0x00BBGGRR is a fixed colour; 0xFF0000nn stands for the desktop's current
// colour of system colour index nn and is resolved whenever it is drawn.
enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,

    clScrollBar = 0xFF000000,
    clBackground = 0xFF000001,
    clActiveCaption = 0xFF000002,
    clInactiveCaption = 0xFF000003,
    clMenu = 0xFF000004,
    clWindow = 0xFF000005,
    clWindowFrame = 0xFF000006,
    clMenuText = 0xFF000007,
    clWindowText = 0xFF000008,
    clCaptionText = 0xFF000009,
    clActiveBorder = 0xFF00000A,
    clInactiveBorder = 0xFF00000B,
    clAppWorkSpace = 0xFF00000C,
    clHighlight = 0xFF00000D,
    clHighlightText = 0xFF00000E,
    clBtnFace = 0xFF00000F,
    clBtnShadow = 0xFF000010,
    clGrayText = 0xFF000011,
    clBtnText = 0xFF000012,
    clInactiveCaptionText = 0xFF000013,
    clBtnHighlight = 0xFF000014,
    cl3DDkShadow = 0xFF000015,
    cl3DLight = 0xFF000016,
    clInfoText = 0xFF000017,
    clInfoBk = 0xFF000018,
    clHotLight = 0xFF00001A,
    clGradientActiveCaption = 0xFF00001B,
    clGradientInactiveCaption = 0xFF00001C,
    clMenuHighlight = 0xFF00001D,
    clMenuBar = 0xFF00001E,
};

namespace vcl {

struct ColorEntry
{
    const char *ident;
    TColor color;
};

// The colours the pickers offer, in their order: 16 standard, 4 extended,
// 30 system colours.
std::span<const ColorEntry> standardColors();
std::span<const ColorEntry> extendedColors();
std::span<const ColorEntry> systemColors();

std::optional<TColor> colorFromIdent(QStringView ident);
bool isSystemColor(TColor color);

// The colour as drawn now: fixed colours as they are, system colours from
// the desktop's current palette.
QColor resolveColor(TColor color);

// The desktop's logical pixels per inch, read once at start.
int screenPixelsPerInch();

// Names the installed stand-ins of the classic faces; once, at start.
void installFaceSubstitutes();

// An XPM picture, read by Qt's own XPM reader: a picture opened by its
// file name would load every image plugin to ask it what the file is.
QPixmap readXpm(const QString &path);

// The height of the text "0" in `font`, in pixels: what the fitting of a
// window compares with its designed text height.
int textHeight(const QFont &font);

} // namespace vcl

namespace vcl {
// A colour written in a form description: an identifier or a number.
TColor colorValue(const DfmValue &value);
template <> struct ValueReader<TColor>
{
    static TColor read(const DfmValue &value) { return colorValue(value); }
};
} // namespace vcl

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TFontCharset : int { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, EASTEUROPE_CHARSET = 238 };

namespace vcl {
inline constexpr Named<int> charsets[] = {
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
};
inline constexpr Named<int> fontStyles[] = {
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut},
};
} // namespace vcl

// A classic font: a face name, a height in pixels (negative: without internal
// leading) or a size in points, a colour and a style. Owners are told of
// every change that alters it.
class TFont
{
    VCL_CLASS(TFont, void)

public:
    TFont();
    TFont(const TFont &) = delete;
    TFont &operator=(const TFont &) = delete;

    void Assign(const TFont &source);

    QString GetName() const { return name_; }
    void SetName(const QString &name);
    int GetHeight() const { return height_; }
    void SetHeight(int height);
    int GetSize() const;
    void SetSize(int size);
    TColor GetColor() const { return color_; }
    void SetColor(TColor color);
    int GetCharset() const { return charset_; }
    void SetCharset(int charset);
    int GetStyle() const { return style_; }
    void SetStyle(int style);

    // A description writes them as Font.Name, Font.Height and so on.
    VCL_PUBLISHED(QString, Name, GetName, SetName);
    VCL_PUBLISHED(int, Height, GetHeight, SetHeight);
    VCL_PUBLISHED(int, Size, GetSize, SetSize);
    VCL_PUBLISHED(TColor, Color, GetColor, SetColor);
    VCL_PUBLISHED(int, Charset, GetCharset, SetCharset, vcl::enumeration(vcl::charsets, "character set"));
    VCL_PUBLISHED(int, Style, GetStyle, SetStyle, vcl::setOf(vcl::fontStyles, "font style"));

    QFont toQFont() const;
    std::function<void()> onChange;

private:
    void changed();

    QString name_ = QStringLiteral("MS Sans Serif");
    int height_ = -11;
    TColor color_ = clWindowText;
    int charset_ = DEFAULT_CHARSET;
    int style_ = 0;
};
