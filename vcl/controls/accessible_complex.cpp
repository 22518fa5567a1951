#include "private/accessible_p.h"

#include "colorbox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace vcl::a11y {

namespace {

// A window: a frame named by its title. Its children are its controls, each
// as it is presented (the spin box by its editor).
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(QWidget *form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QWidgetList list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(children().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QWidgetList children() const
    {
        QWidgetList list;
        for (QWidget *w : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isWindow())
                list << presented(w);
        }
        return list;
    }
};

// A closed list: named, as combo boxes are, by the chosen entry; its one
// child is the list, whose rows are its items. Its text is the identifier it
// shows, highlighted while it has the focus: Qt 6.4 gives a combo box no
// selection interface, and a screen reader finds the chosen entry there.
class ColorBoxAccessible : public QAccessibleWidget, public ShownText
{
public:
    explicit ColorBoxAccessible(TColorBox *box) : QAccessibleWidget(box, QAccessible::ComboBox), box_(box) {}

    using ShownText::text; // the text between two offsets, beside the named texts below

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return box_->currentText();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box_->view()->isVisible();
        return state;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box_->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == box_->view() ? 0 : -1;
    }
    Relations relations(QAccessible::Relation match) const override { return labelRelations(box_, match); }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            if (box_->view()->isVisible())
                box_->hidePopup();
            else
                box_->showPopup();
        } else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == showMenuAction() || name == pressAction())
            return {QStringLiteral("Alt+Down")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

protected:
    QString shown() const override { return box_->currentText(); }
    QWidget *shownIn() const override { return box_; }
    bool shownSelected() const override { return box_->hasFocus(); }
    // The identifier stands right of the swatch, which is as wide as the row is high.
    QPoint textOrigin() const override
    {
        const int row = box_->ItemHeight;
        return {row + 4, (box_->height() - QFontMetrics(box_->font()).height()) / 2};
    }

private:
    TColorBox *box_;
};

} // namespace

QAccessibleInterface *formInterface(QWidget *form)
{
    return new FormAccessible(form);
}

const Kind asColorBox{.interface = interfaceFor<TColorBox, ColorBoxAccessible>, .takesLabel = true};

} // namespace vcl::a11y
