#include "font.h"

#include "density.h"

#include <algorithm>
#include <cmath>
#include <QFontDatabase>
#include <QFontMetrics>
#include <utility>

namespace vcl {

void installFaceSubstitutes()
{
    // Used only where the classic face is not installed. DejaVu Sans at
    // 11 px has the classic 13 px text height, so the windows keep their
    // designed layout; Liberation Sans has Arial's metrics.
    static constexpr std::pair<const char *, const char *> substitutes[] = {
        {"MS Sans Serif", "DejaVu Sans"},
        {"Comic Sans MS", "Comic Neue"},
        {"Arial", "Liberation Sans"},
    };
    const QStringList installed = QFontDatabase::families();
    for (const auto &[face, substitute] : substitutes) {
        if (!installed.contains(QLatin1StringView(face), Qt::CaseInsensitive))
            QFont::insertSubstitution(QString::fromLatin1(face), QString::fromLatin1(substitute));
    }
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
    if (name_ == source.name_ && height_ == source.height_ && color_ == source.color_ && charset_ == source.charset_ &&
        style_ == source.style_)
        return;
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
    // A face that is not installed is asked for by its substitute's name:
    // asked for by its own, Qt would look for it in vain and build a list of
    // fallback faces through fontconfig for it before trying the substitute.
    const QStringList substitutes = QFont::substitutes(name_);
    const QString face = substitutes.isEmpty() ? name_ : substitutes.first();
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
