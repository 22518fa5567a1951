#include "private/accessible_p.h"

#include "stdctrls.h"

namespace vcl::a11y {

namespace {

// The name of the control a caption stands for, where it names one.
QString focusControlName(const QWidget *widget)
{
    if (const auto *caption = dynamic_cast<const CaptionControl *>(widget))
        return caption->FocusControl;
    return {};
}

// Controls that take input and show no caption of their own.
bool takesLabel(const QWidget *widget)
{
    const Kind *kind = kindOf(widget);
    return kind && kind->takesLabel;
}

// The control a part stands for: a composed control for the part that
// presents it (the spin box for its editor).
const QWidget *controlOf(const QWidget *widget)
{
    const Kind *kind = widget ? kindOf(widget->parentWidget()) : nullptr;
    return kind && kind->presentedBy ? widget->parentWidget() : widget;
}

QWidgetList siblings(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    return parent ? parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly) : QWidgetList();
}

QString stripAccelerators(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

// The caption that names `control` to a screen reader: the static text or
// label whose FocusControl is the control, else the captioned frame that
// holds it; nullptr where none does.
QWidget *labelOf(const QWidget *control)
{
    control = controlOf(control);
    if (!control || control->objectName().isEmpty())
        return nullptr;
    const QWidgetList around = siblings(control);
    for (QWidget *sibling : around) {
        if (focusControlName(sibling) == control->objectName())
            return sibling;
    }
    if (!takesLabel(control))
        return nullptr;
    // No caption of its own: the innermost captioned frame around it.
    QWidget *frame = nullptr;
    for (QWidget *sibling : around) {
        const Kind *kind = kindOf(sibling);
        if (kind && kind->labelsWhatItHolds && !captionOf(sibling).isEmpty() &&
            sibling->geometry().contains(control->geometry()) &&
            (!frame || frame->geometry().contains(sibling->geometry())))
            frame = sibling;
    }
    return frame;
}

} // namespace

QWidget *presented(QWidget *control)
{
    const Kind *kind = kindOf(control);
    return kind && kind->presentedBy ? kind->presentedBy(control) : control;
}

QString captionOf(const QWidget *widget)
{
    if (const auto *control = dynamic_cast<const TControl *>(widget))
        return stripAccelerators(control->Caption);
    return {};
}

QString labelText(const QWidget *control)
{
    return captionOf(labelOf(control));
}

QWidgetList labelled(const QWidget *label)
{
    QWidgetList controls;
    for (QWidget *sibling : siblings(label)) {
        if (sibling != label && labelOf(sibling) == label)
            controls << sibling;
    }
    return controls;
}

Relations labelRelations(const QWidget *control, QAccessible::Relation match)
{
    Relations relations;
    if (match & QAccessible::Label) {
        if (QWidget *label = labelOf(control))
            relations.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    }
    if (match & QAccessible::Labelled) {
        for (QWidget *target : labelled(control))
            relations.append({QAccessible::queryAccessibleInterface(presented(target)), QAccessible::Labelled});
    }
    return relations;
}

} // namespace vcl::a11y
