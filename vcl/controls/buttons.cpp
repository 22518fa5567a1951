/*
 * Paints the check and cross pictures and puts them on buttons according to their kind. Setting a
 * kind also sets the button's default or cancel role at once, but its picture is drawn only if the
 * button is visible; otherwise the first show event draws it.
 */
#include "buttons.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace vcl {

namespace {

constexpr int glyphSize = 18;

QPixmap drawGlyph(TBitBtnKind kind)
{
    QPixmap pixmap(glyphSize, glyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind == bkOK) {
        QPainterPath check;
        check.moveTo(3, 9);
        check.lineTo(7, 14);
        check.lineTo(15, 4);
        painter.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(check);
    } else {
        painter.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(4, 4, 14, 14);
        painter.drawLine(14, 4, 4, 14);
    }
    return pixmap;
}

QPixmap greyed(const QPixmap &pixmap)
{
    // This format keeps colour and alpha separate, so each pixel can be read and written as a
    // QRgb.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes the brightness into 128 to 191, pale but still visible: the check's green
            // has grey value 64 and becomes 144. Alpha is kept, so the smooth edges survive.
            const int grey = 128 + qGray(line[x]) / 4;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QIcon bitBtnGlyph(TBitBtnKind kind)
{
    // An empty icon, which removes a picture set earlier.
    if (kind == bkCustom)
        return {};
    const QPixmap normal = drawGlyph(kind);
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(greyed(normal), QIcon::Disabled);
    return icon;
}

} // namespace vcl

TBitBtn::TBitBtn(QWidget *parent) : TButton(parent)
{
    setIconSize(QSize(18, 18));
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    if (kind == bkOK)
        Default = true;
    if (kind == bkCancel)
        Cancel = true;
    // A button of a window created hidden draws its picture when first
    // shown, not at start.
    glyphPending_ = !isVisible();
    if (!glyphPending_)
        setIcon(vcl::bitBtnGlyph(kind));
}

void TBitBtn::showEvent(QShowEvent *event)
{
    // Clears the flag while reading it, so later shows do not draw again.
    if (std::exchange(glyphPending_, false))
        setIcon(vcl::bitBtnGlyph(kind_));
    TButton::showEvent(event);
}
