/*
 * Turns colour names and numbers from form descriptions into TColor values, and those values into
 * colours Qt can paint with. Names are looked up in three constant lists, which are also handed
 * out as spans. A TColor is either a fixed colour or an index into a table of system colours, and
 * that index is only turned into a real colour by resolveColor(), against the application's
 * palette at the moment of the call. Nothing here keeps state that changes, so the functions can
 * be called in any order.
 */
#include "colors.h"

#include <array>
#include <QGuiApplication>
#include <QPalette>

namespace vcl {

namespace {

constexpr ColorEntry standardList[] = {
    {"clBlack", clBlack},   {"clMaroon", clMaroon},   {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple},   {"clTeal", clTeal},   {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},         {"clLime", clLime},   {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},   {"clWhite", clWhite},
};

constexpr ColorEntry extendedList[] = {
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
};

// The rows do not follow the system index: clActiveBorder comes first but has index 10, while
// clScrollBar, index 0, is the 25th. Go through the colour value, not the row position, to reach
// systemTable.
constexpr ColorEntry systemList[] = {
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
    // Empty means that fallback is used; when set, fallback is not read.
    std::optional<QPalette::ColorRole> role;
    // Matters only together with a role. Grey text is the one row that departs from Active, taking
    // the disabled text colour.
    QPalette::ColorGroup group = QPalette::Active;
    QRgb fallback = 0;
};

// A row's position is its index, the low byte of the colour value, so rows can't be reordered or
// dropped. Row 25 has no named colour but holds the place that keeps clHotLight at 26.
const std::array<SystemColor, 31> systemTable = {{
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

// The spans view constant arrays that last as long as the program, so callers may keep them.
std::span<const ColorEntry> standardColors()
{
    return standardList;
}
std::span<const ColorEntry> extendedColors()
{
    return extendedList;
}
std::span<const ColorEntry> systemColors()
{
    return systemList;
}

// The whole name must match, but case is ignored: "CLBTNFACE" finds clBtnFace. An empty or unknown
// name gives nullopt, leaving it to the caller to decide whether that is an error.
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
    // All eight top bits must be set; a value with any other top byte is handled as a fixed
    // colour.
    return (color & 0xFF000000u) == 0xFF000000u;
}

QColor resolveColor(TColor color)
{
    // Red is in the lowest byte, the reverse of QRgb: clSkyBlue, 0xF0CAA6, becomes red 0xA6, green
    // 0xCA, blue 0xF0.
    if (!isSystemColor(color))
        return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const std::uint32_t index = color & 0xFFu;
    // The low byte can reach 255 but the table ends at 30, so indexes from 31 up are drawn black
    // instead of reading past its end.
    if (index >= systemTable.size())
        return Qt::black;
    const SystemColor &s = systemTable[index];
    if (!s.role)
        return QColor::fromRgb(s.fallback);
    // Asked for afresh on each call; a stored result would go stale when the palette changes.
    return QGuiApplication::palette().color(s.group, *s.role);
}

TColor colorValue(const DfmValue &value)
{
    // Numbers are taken as bit patterns and not checked against the lists. A system colour written
    // as a signed number works too: -16777201 becomes 0xFF00000F, clBtnFace.
    if (value.kind == DfmValue::Kind::Integer)
        return static_cast<TColor>(static_cast<std::uint32_t>(value.number));
    const std::optional<TColor> color = colorFromIdent(value.toIdent());
    // An unknown name is reported by exception, so no substitute colour slips in unnoticed.
    if (!color)
        throw ValueError(QStringLiteral("unknown colour"));
    return *color;
}

} // namespace vcl
