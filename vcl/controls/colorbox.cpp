#include "colorbox.h"

#include "accessible.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace vcl {

void drawColorRow(QPainter &painter, const QRect &row, const ColorRow &entry, const QFont &font, TColor background,
                  TColor text)
{
    painter.save();
    painter.setClipRect(row, Qt::IntersectClip);
    const QColor textColor = resolveColor(entry.selected ? clHighlightText : text);
    painter.fillRect(row, resolveColor(entry.selected ? clHighlight : background));

    // The swatch is as high as the row, 1 px in from every side; its frame
    // takes the swatch's outermost pixels. A light colour gets a black frame
    // so that it stands out from a light row.
    const QColor color = resolveColor(entry.color);
    const QRect swatch = QRect(row.left(), row.top(), row.height(), row.height()).adjusted(1, 1, -1, -1);
    const bool light = color.red() > 192 || color.green() > 192 || color.blue() > 192;
    const QColor frame = light ? QColor(Qt::black) : entry.selected ? QColor(Qt::white) : color;
    painter.fillRect(swatch, frame);
    painter.fillRect(swatch.adjusted(1, 1, -1, -1), color);

    constexpr int gap = 5;
    const int textLeft = swatch.right() + 1 + gap;
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(QRect(textLeft, row.top(), std::max(0, row.right() + 1 - textLeft), row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, entry.ident);

    if (entry.focused) {
        // Every other pixel of the row's outline, as the desktop marks focus.
        const QBrush dots(textColor, Qt::Dense4Pattern);
        painter.setBrushOrigin(row.topLeft());
        painter.fillRect(QRect(row.left(), row.top(), row.width(), 1), dots);
        painter.fillRect(QRect(row.left(), row.bottom(), row.width(), 1), dots);
        painter.fillRect(QRect(row.left(), row.top(), 1, row.height()), dots);
        painter.fillRect(QRect(row.right(), row.top(), 1, row.height()), dots);
    }
    painter.restore();
}

QString TypeAhead::type(const QString &text, quint64 timestamp)
{
    const bool stamped = timestamp != 0;
    const qint64 now = stamped ? static_cast<qint64>(timestamp) : clock_.elapsed();
    // Times from two different clocks cannot be compared: start afresh.
    if (stamped != stamped_ || now < last_ || now - last_ >= Pause)
        prefix_.clear();
    stamped_ = stamped;
    last_ = now;
    prefix_ += text;
    return prefix_;
}

namespace {

constexpr int colorRole = Qt::UserRole;

// Keeps the open list below the picker, as a list with a scroll bar that
// shows at most maxVisibleItems rows, whatever the style prefers.
class ListBelowStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class ColorRowDelegate : public QStyledItemDelegate
{
public:
    explicit ColorRowDelegate(TColorBox *box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ColorRow entry;
        entry.color = static_cast<TColor>(index.data(colorRole).toUInt());
        entry.ident = index.data(Qt::DisplayRole).toString();
        entry.selected = option.state & QStyle::State_Selected;
        entry.focused = option.state & QStyle::State_HasFocus;
        drawColorRow(*painter, option.rect, entry, box_->font(), box_->Color, box_->Font->Color);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int height = box_->ItemHeight;
        return {QStyledItemDelegate::sizeHint(option, index).width() + height, height};
    }

private:
    TColorBox *box_;
};

} // namespace

} // namespace vcl

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent), TControl(this)
{
    TabStop = true;
    setEditable(false);
    setMaxVisibleItems(VisibleRows);
    fill(vcl::cbStandardColors | vcl::cbExtendedColors | vcl::cbSystemColors);
}

// The open list (its style, its rows' drawing, its keys) is made when the
// picker is first shown: a window created hidden does not pay for it at
// start. The style must be in place before the list is made.
void TColorBox::prepareList()
{
    if (listPrepared_)
        return;
    listPrepared_ = true;
    auto *style = new vcl::ListBelowStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new vcl::ColorRowDelegate(this));
    view()->installEventFilter(this);
}

void TColorBox::showEvent(QShowEvent *event)
{
    prepareList();
    QComboBox::showEvent(event);
}

void TColorBox::showPopup()
{
    prepareList();
    QComboBox::showPopup();
}

void TColorBox::fill(int groups)
{
    // The description names the groups the picker already has.
    if (groups == groups_)
        return;
    groups_ = groups;
    const TColor selected = count() ? GetSelected() : clBlack;
    // The rows go in at once: one insertion for the picker to follow, not
    // one for each of the fifty colours.
    QList<QStandardItem *> rows;
    auto add = [&rows](std::span<const vcl::ColorEntry> entries) {
        for (const vcl::ColorEntry &e : entries) {
            auto *row = new QStandardItem(QString::fromLatin1(e.ident));
            row->setData(static_cast<uint>(e.color), vcl::colorRole);
            rows.append(row);
        }
    };
    if (groups & vcl::cbStandardColors)
        add(vcl::standardColors());
    if (groups & vcl::cbExtendedColors)
        add(vcl::extendedColors());
    if (groups & vcl::cbSystemColors)
        add(vcl::systemColors());
    clear();
    static_cast<QStandardItemModel *>(model())->invisibleRootItem()->appendRows(rows);
    SetSelected(selected);
    if (currentIndex() < 0 && count())
        setCurrentIndex(0);
}

TColor TColorBox::GetSelected() const
{
    return static_cast<TColor>(currentData(vcl::colorRole).toUInt());
}

void TColorBox::SetSelected(TColor color)
{
    const int index = findData(static_cast<uint>(color), vcl::colorRole);
    if (index >= 0)
        setCurrentIndex(index);
}

void TColorBox::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
    if (listPrepared_)
        view()->viewport()->update();
}

void TColorBox::SetItemHeight(int height)
{
    const int rowHeight = std::clamp(height, 1, 1000);
    if (rowHeight == itemHeight_)
        return;
    itemHeight_ = rowHeight;
    if (listPrepared_)
        view()->doItemsLayout();
    update();
}

int TColorBox::findPrefix(const QString &prefix) const
{
    for (int row = 0; row < count(); ++row) {
        if (itemText(row).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

bool TColorBox::typeAhead(const QKeyEvent *event, int &found)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return c < u' ' || c == u'\x7f'; }))
        return false;
    found = findPrefix(search_.type(text, event->timestamp()));
    return true;
}

void TColorBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentIndex();
    int found = -1;
    if (!typeAhead(event, found)) {
        QComboBox::keyPressEvent(event);
    } else {
        if (found >= 0)
            setCurrentIndex(found);
        event->accept();
    }
    // A choice from the open list is heard as the focus comes back.
    if (currentIndex() != before && !view()->isVisible())
        vcl::choiceChangedAccessibly(this);
}

// The open list takes the keys while it is shown; typing moves its
// highlight, and Enter then picks the row.
bool TColorBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!listPrepared_ || watched != view() || event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    int found = -1;
    if (!typeAhead(static_cast<QKeyEvent *>(event), found))
        return QComboBox::eventFilter(watched, event);
    if (found >= 0) {
        const QModelIndex index = model()->index(found, modelColumn(), rootModelIndex());
        view()->setCurrentIndex(index);
        view()->scrollTo(index);
    }
    return true;
}

// A description may choose only a colour the list offers.
TColor TColorBox::listedColor(const vcl::DfmValue &value) const
{
    const TColor color = vcl::colorValue(value);
    if (findData(static_cast<uint>(color), vcl::colorRole) < 0)
        throw vcl::ValueError(QStringLiteral("the colour is not in the list"));
    return color;
}

// The closed picker draws its selected row like a row of the list,
// highlighted while it has the focus.
void TColorBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    vcl::ColorRow entry;
    entry.color = GetSelected();
    entry.ident = currentText();
    // While the list is open it holds the keyboard, for the picker.
    const bool focused = hasFocus() || (listPrepared_ && view()->isVisible());
    entry.selected = focused;
    entry.focused = focused;
    const int top = field.top() + (field.height() - itemHeight_) / 2;
    vcl::drawColorRow(painter, QRect(field.left(), top, field.width(), itemHeight_), entry, font(), color_,
                      Font->Color);
}
