#include "spin.h"

#include "sysutils.h"

#include <limits>
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextBlock>

namespace vcl {

// The arrow column: a click steps once on release over the arrow; held, it
// repeats after 400 ms and then every 100 ms.
class SpinButtons : public QWidget
{
public:
    static constexpr int FirstRepeat = 400;
    static constexpr int NextRepeat = 100;

    explicit SpinButtons(TSpinEdit *box) : QWidget(box), box_(box)
    {
        setFocusPolicy(Qt::NoFocus);
        repeat_.setSingleShot(true);
        connect(&repeat_, &QTimer::timeout, this, [this] {
            if (pressed_ == hovered_)
                box_->step(pressed_);
            repeat_.start(NextRepeat);
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        for (int direction : {1, -1}) {
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = half(direction);
            option.state |=
                (pressed_ == direction && hovered_ == direction) ? QStyle::State_Sunken : QStyle::State_Raised;
            painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
            option.rect = option.rect.adjusted(3, 2, -3, -2);
            painter.drawPrimitive(direction > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, option);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        box_->editor()->setFocus(Qt::MouseFocusReason);
        pressed_ = hovered_ = arrowAt(event->position().toPoint());
        repeat_.start(FirstRepeat);
        update();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const int over = arrowAt(event->position().toPoint());
        if (over != hovered_) {
            hovered_ = over;
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || pressed_ == 0)
            return;
        repeat_.stop();
        const int pressed = std::exchange(pressed_, 0);
        update();
        if (arrowAt(event->position().toPoint()) == pressed)
            box_->step(pressed);
    }

private:
    QRect half(int direction) const
    {
        const int top = height() / 2;
        return direction > 0 ? QRect(0, 0, width(), top) : QRect(0, top, width(), height() - top);
    }

    int arrowAt(QPoint at) const
    {
        if (!rect().contains(at))
            return 0;
        return at.y() < height() / 2 ? 1 : -1;
    }

    TSpinEdit *box_;
    QTimer repeat_;
    int pressed_ = 0;
    int hovered_ = 0;
};

} // namespace vcl

TSpinEdit::TSpinEdit(QWidget *parent)
    : QWidget(parent), TControl(this), edit_(new QPlainTextEdit(this)), buttons_(new vcl::SpinButtons(this))
{
    TabStop = true;
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setTabChangesFocus(true);
    edit_->document()->setDocumentMargin(1);
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
}

QString TSpinEdit::GetText() const
{
    return edit_->toPlainText();
}

void TSpinEdit::SetText(const QString &text)
{
    if (text != edit_->toPlainText())
        edit_->setPlainText(text);
}

int TSpinEdit::GetValue() const
{
    const std::optional<qint64> value = vcl::readWholeNumber(GetText());
    if (!value)
        return MinValue;
    return static_cast<int>(
        std::clamp<qint64>(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void TSpinEdit::SetValue(const int &value)
{
    SetText(QString::number(std::clamp(value, MinValue, MaxValue)));
}

void TSpinEdit::step(int direction)
{
    const qint64 from = vcl::readWholeNumber(GetText()).value_or(0);
    const qint64 to = std::clamp<qint64>(from + qint64(direction) * Increment, MinValue, MaxValue);
    SetText(QString::number(to));
}

void TSpinEdit::clampToRange()
{
    const std::optional<qint64> value = vcl::readWholeNumber(GetText());
    if (value && (*value < MinValue || *value > MaxValue))
        SetText(QString::number(std::clamp<qint64>(*value, MinValue, MaxValue)));
}

bool TSpinEdit::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"MinValue")
        MinValue = value.toInt();
    else if (property == u"MaxValue")
        MaxValue = value.toInt();
    else if (property == u"Increment")
        Increment = value.toInt();
    else if (property == u"Value")
        SetValue(value.toInt());
    else
        return TControl::assign(property, value);
    return true;
}

void TSpinEdit::resizeEvent(QResizeEvent *)
{
    edit_->setGeometry(0, 0, width() - ButtonWidth, height());
    buttons_->setGeometry(width() - ButtonWidth, 0, ButtonWidth, height());
}

bool TSpinEdit::filterKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        step(1);
        return true;
    case Qt::Key_Down:
        step(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        return true;
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = text.front();
    const bool allowed = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QLocale().decimalPoint() == QString(c) ||
                         c.unicode() < 32;
    if (!allowed) {
        QApplication::beep();
        return true;
    }
    return false;
}

bool TSpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            edit_->selectAll();
        break;
    }
    case QEvent::FocusOut: {
        // Only a move to another control of this window brings the number
        // into range; switching windows leaves it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            clampToRange();
        break;
    }
    default:
        break;
    }
    return false;
}
