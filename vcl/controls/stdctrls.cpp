#include "stdctrls.h"

#include "accessible.h"
#include "dispatch.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace vcl {

namespace {
constexpr int captionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
}

QSize captionSize(const QFont &font, const QString &caption)
{
    const QFontMetrics metrics(font);
    const QSize size = metrics.size(captionFlags, caption);
    return {std::min(size.width(), QWIDGETSIZE_MAX), metrics.height()};
}

void drawCaption(QWidget *widget, const QString &caption, TColor color)
{
    QPainter painter(widget);
    painter.setPen(resolveColor(color));
    painter.drawText(widget->rect(), captionFlags, caption);
}

} // namespace vcl

// -------------------------------------------------------- CaptionControl

namespace vcl {

CaptionControl::CaptionControl(QWidget *parent) : QWidget(parent), TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

void CaptionControl::SetAutoSize(bool autoSize)
{
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    this->autoSize();
}

void CaptionControl::autoSize()
{
    if (autoSize_)
        resize(captionSize(font(), Caption));
}

void CaptionControl::paintEvent(QPaintEvent *)
{
    drawCaption(this, Caption, Font->Color);
}

} // namespace vcl

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QWidget *parent) : CaptionControl(parent)
{
    // The window beneath takes the label's pointer events, as it would for
    // a control without a window of its own.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::refuseWordWrap(TLabel &, const vcl::DfmValue &value)
{
    if (value.toBool())
        throw vcl::ValueError(QStringLiteral("word wrap is not supported"));
}

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        update(); // a system text colour follows the desktop
    QWidget::changeEvent(event);
}

// ----------------------------------------------------------- TStaticText

TStaticText::TStaticText(QWidget *parent) : CaptionControl(parent) {}

void TStaticText::paintEvent(QPaintEvent *event)
{
    // A static text is opaque: over a frame's line it hides the line.
    if (const std::optional<TColor> color = formColor())
        QPainter(this).fillRect(rect(), vcl::resolveColor(*color));
    CaptionControl::paintEvent(event);
}

// --------------------------------------------------------------- TButton

TButton::TButton(QWidget *parent) : QPushButton(parent), TControl(this)
{
    TabStop = true;
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { vcl::dispatch(OnClick, this); });
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->ignore(); // the window moves the focus in its own order
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void TButton::mouseMoveEvent(QMouseEvent *event)
{
    mouseMoved(event);
    QPushButton::mouseMoveEvent(event);
}

// ----------------------------------------------------------------- TEdit

TEdit::TEdit(QWidget *parent) : QLineEdit(parent), TControl(this)
{
    TabStop = true;
}

void TEdit::SetText(const QString &text)
{
    if (text != this->text())
        setText(text);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    // Entered from the keyboard, QLineEdit selects the whole text.
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        vcl::selectedOnEntryAccessibly(this);
}
