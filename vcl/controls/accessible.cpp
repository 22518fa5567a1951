#include "accessible.h"

#include "colorbox.h"
#include "private/accessible_p.h"
#include "stdctrls.h"

#include <QAccessible>

namespace vcl {

namespace a11y {

namespace {
const Kind *(*registeredKind)(const QWidget *) = nullptr;
} // namespace

const Kind *kindOf(const QWidget *widget)
{
    return registeredKind ? registeredKind(widget) : nullptr;
}

bool isForm(const QWidget *widget)
{
    const auto *control = dynamic_cast<const TControl *>(widget);
    return control && control->isForm();
}

} // namespace a11y

namespace {

// The windows, and each class the layer paints or composes itself, with the
// interface its kind gives it; Qt's own widgets keep theirs.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (a11y::isForm(widget))
        return a11y::formInterface(widget);
    if (const a11y::Kind *kind = a11y::kindOf(widget); kind && kind->interface)
        return kind->interface(widget);
    QWidget *control = widget->parentWidget();
    if (const a11y::Kind *kind = a11y::kindOf(control); kind && kind->partInterface)
        return kind->partInterface(widget, control);
    return nullptr;
}

} // namespace

void installAccessibility(const a11y::Kind *(*kindOf)(const QWidget *))
{
    a11y::registeredKind = kindOf;
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void captionChangedAccessibly(QWidget *control)
{
    // With no screen reader listening, nothing is built to tell it.
    if (!QAccessible::isActive())
        return;
    if (a11y::isForm(control)) {
        // A screen reader speaks the new title of the active window.
        QAccessibleEvent title(control, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&title);
        return;
    }
    if (!dynamic_cast<CaptionControl *>(control))
        return; // Qt's own controls tell their new names themselves
    QAccessibleEvent name(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleTextUpdateEvent text(control, 0, QString(), a11y::captionOf(control));
    QAccessible::updateAccessibility(&text);
    for (QWidget *target : a11y::labelled(control)) {
        QAccessibleEvent event(a11y::presented(target), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void valueChangedAccessibly(QWidget *spinEditor, int value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(spinEditor, value);
    QAccessible::updateAccessibility(&event);
}

void selectedOnEntryAccessibly(QWidget *field)
{
    if (!QAccessible::isActive())
        return;
    // Qt tells of the focus once the field has taken it, after the field's
    // own selection. Orca reads only the latest of a run of selection changes
    // of one object, and a selection it already read with the focus not at
    // all: told again after the focus, the selection is read with the field.
    QMetaObject::invokeMethod(
        field,
        [field] {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
            if (!text || !QAccessible::isActive())
                return;
            int start = 0;
            int end = 0;
            text->selection(0, &start, &end);
            QAccessibleTextSelectionEvent selection(field, start, end);
            QAccessible::updateAccessibility(&selection);
        },
        Qt::QueuedConnection);
}

void choiceChangedAccessibly(TColorBox *box)
{
    if (!QAccessible::isActive())
        return;
    // Orca hears a combo box's new choice only as a selection in its list,
    // which Qt 6.4 cannot tell, and takes its new name for a repeat. The
    // picker's text is the identifier it shows, selected while it has the
    // focus: the new one is told as selected text come in, which is read.
    QAccessibleTextInsertEvent text(box, 0, box->currentText());
    QAccessible::updateAccessibility(&text);
}

} // namespace vcl
