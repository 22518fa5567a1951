#include "extctrls.h"

#include "sysutils.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimerEvent>

// ------------------------------------------------------------ TRadioGroup

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

// ----------------------------------------------------------------- TTimer

TTimer::TTimer(QObject *owner) : QObject(owner) {}

int TTimer::effectiveInterval() const
{
    if (!enabled_ || interval_ <= 0)
        return 0;
    return std::max(interval_, MinimumInterval);
}

void TTimer::SetInterval(const int &interval)
{
    if (interval == interval_)
        return;
    interval_ = interval;
    restart();
}

void TTimer::SetEnabled(const bool &enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void TTimer::restart()
{
    if (loading_)
        return;
    if (timerId_)
        killTimer(std::exchange(timerId_, 0));
    const int interval = effectiveInterval();
    if (interval == 0 || !OnTimer)
        return;
    timerId_ = startTimer(interval);
    if (timerId_ == 0)
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

void TTimer::loaded()
{
    loading_ = false;
    restart();
}

void TTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timerId_)
        vcl::dispatch(OnTimer, this);
}

bool TTimer::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"Interval")
        SetInterval(value.toInt());
    else if (property == u"Enabled")
        SetEnabled(value.toBool());
    else
        return false;
    return true;
}

bool TTimer::bindEvent(const QString &event, const std::any &handler)
{
    if (event != u"OnTimer")
        return false;
    vcl::bindHandler(OnTimer, handler);
    restart();
    return true;
}

// -------------------------------------------------------------- TColorBox

namespace vcl {

void drawColorRow(QPainter &painter, const QRect &row, const ColorRow &entry, const QFont &font,
                  const QColor &background)
{
    const QPalette palette = QGuiApplication::palette();
    painter.save();
    painter.fillRect(row, entry.selected ? palette.color(QPalette::Active, QPalette::Highlight) : background);

    const QColor color = resolveColor(entry.color);
    const QRect swatch = QRect(row.left(), row.top(), row.height(), row.height()).adjusted(1, 1, -1, -1);
    painter.fillRect(swatch, color);
    const bool light = color.red() > 192 || color.green() > 192 || color.blue() > 192;
    const QColor frame = light ? QColor(Qt::black) : entry.selected ? QColor(Qt::white) : color;
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    const QRect text(swatch.right() + 1 + 5, row.top(), row.right() - swatch.right() - 5, row.height());
    painter.setFont(font);
    painter.setPen(entry.selected ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                  : palette.color(QPalette::Active, QPalette::Text));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, entry.ident);

    if (entry.focused) {
        painter.setPen(QPen(palette.color(QPalette::Active, QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(row.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

namespace {

constexpr int kColorRole = Qt::UserRole;

class ColorRowDelegate : public QStyledItemDelegate
{
public:
    ColorRowDelegate(TColorBox *box, int height) : QStyledItemDelegate(box), box_(box), height_(height) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ColorRow entry;
        entry.color = static_cast<TColor>(index.data(kColorRole).toUInt());
        entry.ident = index.data(Qt::DisplayRole).toString();
        entry.selected = option.state & QStyle::State_Selected;
        entry.focused = option.state & QStyle::State_HasFocus;
        drawColorRow(*painter, option.rect, entry, box_->font(), box_->palette().color(QPalette::Base));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + height_, height_};
    }

private:
    TColorBox *box_;
    int height_;
};

} // namespace

} // namespace vcl

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent), TControl(this)
{
    TabStop = true;
    setEditable(false);
    setMaxVisibleItems(8);
    setItemDelegate(new vcl::ColorRowDelegate(this, itemHeight_));
    fill(vcl::cbStandardColors | vcl::cbExtendedColors | vcl::cbSystemColors);
}

void TColorBox::fill(int groups)
{
    const TColor selected = count() ? GetSelected() : clBlack;
    clear();
    auto add = [this](std::span<const vcl::ColorEntry> entries) {
        for (const vcl::ColorEntry &e : entries)
            addItem(QString::fromLatin1(e.ident), static_cast<uint>(e.color));
    };
    if (groups & vcl::cbStandardColors)
        add(vcl::standardColors());
    if (groups & vcl::cbExtendedColors)
        add(vcl::extendedColors());
    if (groups & vcl::cbSystemColors)
        add(vcl::systemColors());
    SetSelected(selected);
    if (currentIndex() < 0 && count())
        setCurrentIndex(0);
}

TColor TColorBox::GetSelected() const
{
    return static_cast<TColor>(currentData(vcl::kColorRole).toUInt());
}

void TColorBox::SetSelected(const TColor &color)
{
    const int index = findData(static_cast<uint>(color), vcl::kColorRole);
    if (index >= 0)
        setCurrentIndex(index);
}

bool TColorBox::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"Selected") {
        const TColor color = vcl::colorValue(value);
        if (findData(static_cast<uint>(color), vcl::kColorRole) < 0)
            throw vcl::ValueError(QStringLiteral("the colour is not in the list"));
        SetSelected(color);
    } else if (property == u"ItemHeight") {
        itemHeight_ = value.toInt();
        setItemDelegate(new vcl::ColorRowDelegate(this, itemHeight_));
    } else if (property == u"Style") {
        if (value.kind != vcl::DfmValue::Kind::Set)
            throw vcl::ValueError(QStringLiteral("a set is expected"));
        int groups = 0;
        for (const QString &item : value.items) {
            if (item == u"cbStandardColors")
                groups |= vcl::cbStandardColors;
            else if (item == u"cbExtendedColors")
                groups |= vcl::cbExtendedColors;
            else if (item == u"cbSystemColors")
                groups |= vcl::cbSystemColors;
            else
                throw vcl::ValueError(QStringLiteral("unknown colour box style"));
        }
        fill(groups);
    } else
        return TControl::assign(property, value);
    return true;
}

void TColorBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0)
        return;
    vcl::ColorRow entry;
    entry.color = GetSelected();
    entry.ident = currentText();
    entry.selected = hasFocus();
    entry.focused = hasFocus();
    const int top = field.top() + (field.height() - itemHeight_) / 2;
    vcl::drawColorRow(painter, QRect(field.left(), top, field.width(), itemHeight_), entry, font(),
                      palette().color(QPalette::Base));
}
