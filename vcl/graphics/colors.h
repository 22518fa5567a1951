#pragma once

#include <vcl/description/dfmvalue.h>

#include <cstdint>
#include <optional>
#include <QColor>
#include <QStringView>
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

// A colour written in a form description: an identifier or a number.
TColor colorValue(const DfmValue &value);
template <> struct ValueReader<TColor>
{
    static TColor read(const DfmValue &value) { return colorValue(value); }
};

} // namespace vcl
