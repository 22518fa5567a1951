#include "spin.h"

#include "accessible.h"
#include <vcl/description/sysutils.h>

#include <cmath>
#include <limits>
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextBlock>
#include <QtMath>
#include <utility>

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
            if (pressed_ != 0 && pressed_ == hovered_)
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
        // At a fractional scale the bevel's right line falls in the box's
        // last, partly painted column of pixels and is lost: it is drawn on
        // the last whole column instead.
        const qreal ratio = devicePixelRatioF();
        if (ratio != std::floor(ratio)) {
            const qreal left = mapTo(window(), QPoint(0, 0)).x();
            const int column = qFloor((left + width()) * ratio) - 1;
            painter.fillRect(QRectF(column / ratio - left, 0, 1 / ratio, height()), palette().color(QPalette::Dark));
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
    QTimer repeat_{this};
    int pressed_ = 0;
    int hovered_ = 0;
};

namespace {

// Typed characters pass when they are digits, signs, the decimal separator
// or control characters other than Enter; anything else is refused with a
// beep. Pasted text does not come this way and is taken as it is.
bool typedCharacterAllowed(QChar c)
{
    if (c == u'\r' || c == u'\n')
        return false;
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c.unicode() < 32 ||
           QLocale().decimalPoint() == QStringView(&c, 1);
}

} // namespace

} // namespace vcl

TSpinEdit::TSpinEdit(QWidget *parent) : QWidget(parent), TControl(this), buttons_(new vcl::SpinButtons(this))
{
    TabStop = true;
    setFocusPolicy(Qt::StrongFocus);
}

// The editor is built when the box is first shown (or first asked for): a
// window made hidden at start holds the number until then, and draws only
// the arrows if rendered unshown. Once a scroll area exists, Qt passes every
// event of the program through its gesture recogniser, timer ticks at rest
// included; and a box never shown need not load its face either.
QPlainTextEdit *TSpinEdit::editor()
{
    if (edit_)
        return edit_;
    edit_ = new QPlainTextEdit(this);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setTabChangesFocus(true);
    edit_->document()->setDocumentMargin(1);
    // Every character comes as a key, through the filter; a number needs
    // no input method.
    edit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit_->setPlainText(std::exchange(text_, QString()));
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] { vcl::valueChangedAccessibly(edit_, Value); });
    layOutParts();
    if (isVisible())
        edit_->show();
    return edit_;
}

bool TSpinEdit::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        editor();
    return QWidget::event(event);
}

QString TSpinEdit::GetText() const
{
    return edit_ ? edit_->toPlainText() : text_;
}

void TSpinEdit::SetText(const QString &text)
{
    if (!edit_)
        text_ = text;
    else if (text != edit_->toPlainText())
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

void TSpinEdit::SetValue(int value)
{
    SetText(QString::number(std::clamp(value, MinValue, MaxValue)));
}

void TSpinEdit::step(int direction)
{
    // Text that is not a number steps from 0. A number far out of range is
    // first brought next to the range, so that the sum cannot overflow.
    const qint64 increment = std::abs(qint64(Increment));
    const qint64 from = std::clamp(vcl::readWholeNumber(GetText()).value_or(0), qint64(MinValue) - increment,
                                   qint64(MaxValue) + increment);
    const qint64 to = std::clamp(from + (direction > 0 ? increment : -increment), qint64(MinValue), qint64(MaxValue));
    SetText(QString::number(to));
    // The new number is selected, so that typing replaces it.
    editor()->selectAll();
}

void TSpinEdit::clampToRange()
{
    const std::optional<qint64> value = vcl::readWholeNumber(GetText());
    if (value && (*value < MinValue || *value > MaxValue))
        SetText(QString::number(std::clamp<qint64>(*value, MinValue, MaxValue)));
}

void TSpinEdit::changeScale(int m, int d)
{
    buttonWidth_ = vcl::mulDiv(buttonWidth_, m, d);
    layOutParts();
}

void TSpinEdit::resizeEvent(QResizeEvent *)
{
    layOutParts();
}

void TSpinEdit::layOutParts()
{
    // At a fractional scale the box's last row and column of pixels can lie
    // partly outside what is painted of it, and the bottom and right lines
    // of the field and the arrows with them: there the parts end a pixel short.
    const qreal ratio = devicePixelRatioF();
    const int shorter = ratio != std::floor(ratio) ? 1 : 0;
    if (edit_)
        edit_->setGeometry(0, 0, width() - buttonWidth_, height() - shorter);
    buttons_->setGeometry(width() - buttonWidth_, 0, buttonWidth_, height() - shorter);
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
        // Enter would break the line, and the number with it.
        QApplication::beep();
        return true;
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Delete:
        return false; // an editing key, not a typed character
    default:
        break;
    }
    // Shortcuts (Ctrl or Alt held) are not typing.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (std::all_of(text.begin(), text.end(), vcl::typedCharacterAllowed))
        return false;
    QApplication::beep();
    return true;
}

bool TSpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn: {
        // Entered from the keyboard: the whole number is selected.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            edit_->selectAll();
            vcl::selectedOnEntryAccessibly(edit_);
        }
        break;
    }
    case QEvent::FocusOut: {
        // Only a move to another control of this window brings the number
        // into range; switching windows or opening a menu leaves it. Qt has
        // already handed the focus on when the box hears of it.
        const QWidget *next = QApplication::focusWidget();
        if (next && next != window() && next->window() == window() && !isAncestorOf(next))
            clampToRange();
        break;
    }
    default:
        break;
    }
    return false;
}
