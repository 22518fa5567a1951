#include "controls.h"

#include "accessible.h"
#include "dispatch.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <limits>

TControl::TControl(QWidget *self) : self_(self)
{
    Font->onChange = [this] {
        if (!followingParent_)
            parentFont_ = false;
        fontChanged();
    };
}

TControl::~TControl() = default;

int vcl::mulDiv(int value, int numerator, int denominator)
{
    const qint64 product = qint64(value) * numerator;
    const qint64 half = denominator / 2;
    const qint64 result = (product >= 0 ? product + half : product - half) / denominator;
    return int(std::clamp<qint64>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int vcl::boundedPlace(qint64 place)
{
    return int(std::clamp<qint64>(place, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

const TControl *TControl::formControl() const
{
    const auto *window = dynamic_cast<const TControl *>(self_->window());
    return window && window->isForm() ? window : nullptr;
}

std::optional<TColor> TControl::formColor() const
{
    const TControl *form = formControl();
    return form ? std::optional(form->ownFormColor()) : std::nullopt;
}

namespace {

// A window's place is measured from the primary monitor's top-left corner,
// as on the classic desktop (a monitor left of the primary has negative
// places); Qt measures it from the corner of all monitors together, on X11
// the root window's. A control's place is measured in its parent.
QPoint originOf(const QWidget *widget)
{
    const QScreen *primary = widget->isWindow() ? QGuiApplication::primaryScreen() : nullptr;
    return primary ? primary->geometry().topLeft() : QPoint();
}

} // namespace

int TControl::GetLeft() const
{
    return self_->x() - originOf(self_).x();
}
void TControl::SetLeft(int left)
{
    self_->move(vcl::boundedPlace(qint64(originOf(self_).x()) + left), self_->y());
}
int TControl::GetTop() const
{
    return self_->y() - originOf(self_).y();
}
void TControl::SetTop(int top)
{
    self_->move(self_->x(), vcl::boundedPlace(qint64(originOf(self_).y()) + top));
}
void TControl::SetWidth(int width)
{
    self_->resize(width, self_->height());
}
void TControl::SetHeight(int height)
{
    self_->resize(self_->width(), height);
}

void TControl::SetCaption(const QString &caption)
{
    // Relabelling to the same text must not redraw anything.
    if (caption == caption_)
        return;
    caption_ = caption;
    captionChanged();
    vcl::captionChangedAccessibly(self_);
    if (!reading())
        autoSize();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == self_->isEnabled())
        return;
    if (!enabled)
        keepFocusInWindow();
    self_->setEnabled(enabled);
}

void TControl::SetVisible(bool visible)
{
    if (visible == !self_->isHidden())
        return;
    if (!visible)
        keepFocusInWindow();
    self_->setVisible(visible);
}

void TControl::SetParentFont(bool parentFont)
{
    if (parentFont == parentFont_)
        return;
    parentFont_ = parentFont;
    if (const TControl *form = formControl(); parentFont && form)
        parentFontChanged(*form->Font);
}

void TControl::parentFontChanged(const TFont &font)
{
    if (!parentFont_)
        return;
    followingParent_ = true;
    Font->Assign(font);
    followingParent_ = false;
}

void TControl::fontChanged()
{
    if (reading())
        return;
    applyFont();
    autoSize();
}

void TControl::applyFont()
{
    if (parentFont_)
        self_->setFont(QFont());
    else
        self_->setFont(Font->toQFont());
    self_->update();
}

// While its description is read, a control's caption and font change line
// by line (the window's font, a height, then a face); handing each to Qt
// or measuring it would load fonts that are never shown. The widget takes
// its font and fits itself once, when the control has them all.
bool TControl::reading() const
{
    const TControl *form = formControl();
    return form && form->readingDescription();
}

void TControl::loaded()
{
    applyFont();
    autoSize();
}

void TControl::mouseMoved(QMouseEvent *event)
{
    if (!OnMouseMove)
        return;
    TShiftState shift;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    shift.setFlag(ssShift, mods & Qt::ShiftModifier);
    shift.setFlag(ssCtrl, mods & Qt::ControlModifier);
    shift.setFlag(ssAlt, mods & Qt::AltModifier);
    shift.setFlag(ssLeft, buttons & Qt::LeftButton);
    shift.setFlag(ssRight, buttons & Qt::RightButton);
    shift.setFlag(ssMiddle, buttons & Qt::MiddleButton);
    const QPoint at = event->position().toPoint();
    vcl::dispatch(OnMouseMove, self_, shift, at.x(), at.y());
}

// Qt would hand the focus to the next control; the classic desktop leaves it
// with the window, so that no control has it.
void TControl::keepFocusInWindow()
{
    QWidget *window = self_->window();
    QWidget *focused = window->focusWidget();
    if (focused && (focused == self_ || self_->isAncestorOf(focused)))
        window->setFocus(Qt::OtherFocusReason);
}
