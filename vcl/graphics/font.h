#pragma once

#include "colors.h"
#include <vcl/description/property.h>

#include <functional>
#include <QFont>
#include <QString>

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

namespace vcl {

// Names the installed substitutes of the classic faces; once, at start.
void installFaceSubstitutes();

// The height of the text "0" in `font`, in pixels: what the fitting of a
// window compares with its designed text height.
int textHeight(const QFont &font);

} // namespace vcl

// A published font: its properties are written "Name.Height" and so on.
// Its initialiser follows the declaration.
#define VCL_FONT(Name)                                                                                                 \
    VCL_DESCRIBE_(Name, font(#Name, &C::Name));                                                                        \
    TFont *const Name
