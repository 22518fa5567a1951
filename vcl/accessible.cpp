#include "accessible.h"

#include "accessible_p.h"
#include "colorbox.h"
#include "extctrls.h"
#include "forms.h"
#include "spin.h"
#include "stdctrls.h"

#include <QAccessible>
#include <QPlainTextEdit>

namespace vcl {

namespace {

// Each class the layer paints or composes itself, with its interface; Qt's
// own widgets keep theirs.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (dynamic_cast<TForm *>(widget))
        return a11y::formInterface(widget);
    if (dynamic_cast<CaptionControl *>(widget))
        return a11y::captionInterface(widget);
    if (auto *frame = dynamic_cast<TRadioGroup *>(widget))
        return a11y::frameInterface(frame);
    if (auto *edit = dynamic_cast<TEdit *>(widget))
        return a11y::editInterface(edit);
    if (auto *box = dynamic_cast<TColorBox *>(widget))
        return a11y::colorBoxInterface(box);
    if (auto *editor = qobject_cast<QPlainTextEdit *>(widget)) {
        if (auto *spin = dynamic_cast<TSpinEdit *>(widget->parentWidget()))
            return a11y::spinInterface(editor, spin);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void captionChangedAccessibly(QWidget *control)
{
    // With no screen reader listening, nothing is built to tell it.
    if (!QAccessible::isActive())
        return;
    if (dynamic_cast<TForm *>(control)) {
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
