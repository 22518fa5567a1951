/*
 * Implements captions, a push button and a one-line edit field on top of Qt widgets. Properties
 * arrive by name through assign, where a class handles its own names and passes the rest to
 * TControl. Labels and static texts measure and paint through the same two helpers, and their
 * automatic size is worked out again when AutoSize is assigned. The button turns Qt's clicked
 * signal into OnClick, which bindEvent fills.
 */
#include "stdctrls.h"

#include "forms.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace vcl {

namespace {
// Measuring and painting must share these flags, or an automatically sized caption would no longer
// fit its text.
constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
}

QSize captionSize(const QFont &font, const QString &caption)
{
    const QFontMetrics metrics(font);
    const QSize size = metrics.size(kCaptionFlags, caption);
    // The height comes from the font, not the text, so an empty caption still keeps one line's
    // height. The width is capped at the largest that Qt allows a widget.
    return {std::min(size.width(), QWIDGETSIZE_MAX), metrics.height()};
}

void drawCaption(QWidget *widget, const QString &caption, TColor color)
{
    QPainter painter(widget);
    painter.setPen(resolveColor(color));
    painter.drawText(widget->rect(), kCaptionFlags, caption);
}

} // namespace vcl

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QWidget *parent) : QWidget(parent), TControl(this)
{
    // The window beneath takes the label's pointer events, as it would for
    // a control without a window of its own.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

bool TLabel::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"FocusControl") {
        FocusControl = value.toIdent();
        return true;
    }
    if (property == u"AutoSize") {
        // Store the flag first, since autoSize() reads it: true resizes at once, false leaves the
        // present size alone.
        autoSize_ = value.toBool();
        autoSize();
        return true;
    }
    if (property == u"WordWrap") {
        // False is accepted and changes nothing, as captions are drawn in one line anyway; true is
        // refused with an exception.
        if (value.toBool())
            throw vcl::ValueError(QStringLiteral("word wrap is not supported"));
        return true;
    }
    return TControl::assign(property, value);
}

void TLabel::paintEvent(QPaintEvent *)
{
    vcl::drawCaption(this, Caption, Font->Color);
}

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        update(); // a system text colour follows the desktop
    QWidget::changeEvent(event);
}

void TLabel::autoSize()
{
    if (autoSize_)
        resize(vcl::captionSize(font(), Caption));
}

// ----------------------------------------------------------- TStaticText

TStaticText::TStaticText(QWidget *parent) : QWidget(parent), TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

bool TStaticText::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"FocusControl") {
        FocusControl = value.toIdent();
        return true;
    }
    if (property == u"AutoSize") {
        autoSize_ = value.toBool();
        autoSize();
        return true;
    }
    return TControl::assign(property, value);
}

void TStaticText::paintEvent(QPaintEvent *)
{
    // A static text is opaque: over a frame's line it hides the line.
    if (const TForm *window = form())
        QPainter(this).fillRect(rect(), vcl::resolveColor(window->Color));
    // The caption has to follow the fill, which would otherwise paint over it.
    vcl::drawCaption(this, Caption, Font->Color);
}

void TStaticText::autoSize()
{
    if (autoSize_)
        resize(vcl::captionSize(font(), Caption));
}

// --------------------------------------------------------------- TButton

TButton::TButton(QWidget *parent) : QPushButton(parent), TControl(this)
{
    TabStop = true;
    // In a dialog Qt makes push buttons auto-default, so Enter would click them without Default
    // being set.
    setAutoDefault(false);
    // OnClick is read at the moment of the click, so a handler bound after construction still
    // runs.
    connect(this, &QAbstractButton::clicked, this, [this] { vcl::dispatch(OnClick, this); });
}

bool TButton::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"Default")
        Default = value.toBool();
    else if (property == u"Cancel")
        Cancel = value.toBool();
    else
        return TControl::assign(property, value);
    return true;
}

bool TButton::bindEvent(const QString &event, const std::any &handler)
{
    if (event != u"OnClick")
        return TControl::bindEvent(event, handler);
    vcl::bindHandler(OnClick, handler);
    return true;
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Returning without the base call keeps Qt's own arrow navigation between buttons from
        // running; ignoring the event passes it on to the parent.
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
    // QLineEdit's setText drops the selection and undo history and moves the cursor to the end,
    // even for equal text, so an unchanged value is skipped.
    if (text != this->text())
        setText(text);
}

bool TEdit::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"Text") {
        SetText(value.toString());
        return true;
    }
    return TControl::assign(property, value);
}
