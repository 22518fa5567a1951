#include "accessible.h"

#include "colorbox.h"
#include "extctrls.h"
#include "forms.h"
#include "spin.h"
#include "stdctrls.h"

#include <cmath>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace vcl {

namespace {

// ------------------------------------------------------------ relations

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
    return dynamic_cast<const TEdit *>(widget) || dynamic_cast<const TSpinEdit *>(widget) ||
           dynamic_cast<const TColorBox *>(widget);
}

// The control itself, or where a composed control is reached through one of
// its parts (the spin box through its editor), that part.
QWidget *presented(QWidget *control)
{
    if (auto *spin = dynamic_cast<TSpinEdit *>(control))
        return spin->editor();
    return control;
}

// The control a part stands for: the spin box for its editor.
const QWidget *controlOf(const QWidget *widget)
{
    if (widget && dynamic_cast<const TSpinEdit *>(widget->parentWidget()))
        return widget->parentWidget();
    return widget;
}

QWidgetList siblings(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    return parent ? parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly) : QWidgetList();
}

// The controls `label` names: the one its FocusControl gives, or, for a
// frame, those inside it that have no caption of their own.
QWidgetList labelled(const QWidget *label)
{
    QWidgetList controls;
    for (QWidget *sibling : siblings(label)) {
        if (sibling != label && labelOf(sibling) == label)
            controls << sibling;
    }
    return controls;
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

QString captionOf(const QWidget *widget)
{
    if (const auto *control = dynamic_cast<const TControl *>(widget))
        return stripAccelerators(control->Caption);
    return {};
}

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

// "Labelled by" for a control, "label for" for a caption.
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

// ---------------------------------------------------------------- windows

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

// --------------------------------------------------------------- captions

// A read-only text: what a control shows, drawn from `textOrigin()` on in its font.
class ShownText : public QAccessibleTextInterface
{
public:
    void selection(int index, int *start, int *end) const override
    {
        const bool any = index == 0 && selectionCount() > 0;
        *start = 0;
        *end = any ? characterCount() : 0;
    }
    int selectionCount() const override { return shownSelected() && characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = shown();
        const QFontMetrics metrics(shownIn()->font());
        const int left = metrics.horizontalAdvance(text.left(offset));
        const int width = metrics.horizontalAdvance(text.mid(offset, 1));
        return QRect(shownIn()->mapToGlobal(textOrigin() + QPoint(left, 0)), QSize(width, metrics.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QString text = shown();
        const QFontMetrics metrics(shownIn()->font());
        const int x = shownIn()->mapFromGlobal(point).x() - textOrigin().x();
        for (int i = 0; i < text.size(); ++i) {
            if (metrics.horizontalAdvance(text.left(i + 1)) > x)
                return i;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    // No attributes: the whole text is one run. (A run of no characters at
    // every offset made Orca find no text to read.)
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    virtual QString shown() const = 0;
    virtual QWidget *shownIn() const = 0;
    virtual QPoint textOrigin() const { return {}; }
    // Whether the whole text shows highlighted.
    virtual bool shownSelected() const { return false; }
};

// The read-only text interface of a caption.
class CaptionAccessible : public QAccessibleWidget, public ShownText
{
public:
    CaptionAccessible(QWidget *caption, QAccessible::Role role) : QAccessibleWidget(caption, role) {}

    using ShownText::text; // the text between two offsets, beside the named texts below

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? captionOf(widget()) : QAccessibleWidget::text(t);
    }
    Relations relations(QAccessible::Relation match) const override { return labelRelations(widget(), match); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

protected:
    QString shown() const override { return captionOf(widget()); }
    QWidget *shownIn() const override { return widget(); }
};

// -------------------------------------------------------------- edit text

// The text interfaces of a field, on the few operations every editor has.
class EditorText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    void selection(int index, int *start, int *end) const override
    {
        const auto [from, to] = selected();
        const bool any = index == 0 && from != to;
        *start = any ? from : 0;
        *end = any ? to : 0;
    }
    int selectionCount() const override
    {
        const auto [from, to] = selected();
        return from != to ? 1 : 0;
    }
    void addSelection(int start, int end) override { select(start, end); }
    void removeSelection(int) override { select(caret(), caret()); }
    void setSelection(int, int start, int end) override { select(start, end); }
    int cursorPosition() const override { return caret(); }
    void setCursorPosition(int position) override { select(position, position); }
    QString text(int start, int end) const override { return content().mid(start, end - start); }
    int characterCount() const override { return int(content().size()); }
    void scrollToSubstring(int start, int) override { select(start, start); }
    // One run over the whole text, as for a caption.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // As pasting would: the field's own rules apply later, as for typing.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        QString now = content();
        now.replace(start, end - start, text);
        setContent(now);
    }

protected:
    virtual QString content() const = 0;
    virtual void setContent(const QString &text) = 0;
    virtual int caret() const = 0;
    virtual std::pair<int, int> selected() const = 0;
    virtual void select(int start, int end) = 0;
};

QAccessible::State editorState(QAccessible::State state, bool readOnly)
{
    state.editable = !readOnly;
    state.readOnly = readOnly;
    state.selectableText = true;
    return state;
}

// ------------------------------------------------------------ edit fields

class EditAccessible : public QAccessibleWidget, public EditorText
{
public:
    explicit EditAccessible(TEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText), edit_(edit) {}

    using EditorText::text; // the text between two offsets, beside the named texts below

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return captionOf(labelOf(edit_));
        if (t == QAccessible::Value)
            return edit_->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            edit_->setText(text);
    }
    QAccessible::State state() const override { return editorState(QAccessibleWidget::state(), edit_->isReadOnly()); }
    Relations relations(QAccessible::Relation match) const override { return labelRelations(edit_, match); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(edit_->font());
        const QRect caret = edit_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x =
            caret.left() +
            metrics.horizontalAdvance(
                edit_->text().mid(edit_->cursorPosition()).left(std::max(0, offset - edit_->cursorPosition())));
        return QRect(edit_->mapToGlobal(QPoint(x, caret.top())),
                     QSize(metrics.horizontalAdvance(edit_->text().mid(offset, 1)), caret.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit_->cursorPositionAt(edit_->mapFromGlobal(point));
    }

protected:
    QString content() const override { return edit_->text(); }
    void setContent(const QString &text) override { edit_->setText(text); }
    int caret() const override { return edit_->cursorPosition(); }
    std::pair<int, int> selected() const override
    {
        if (!edit_->hasSelectedText())
            return {caret(), caret()};
        return {edit_->selectionStart(), edit_->selectionEnd()};
    }
    void select(int start, int end) override
    {
        if (start == end)
            edit_->setCursorPosition(start);
        else
            edit_->setSelection(start, end - start);
    }

private:
    TEdit *edit_;
};

// -------------------------------------------------------------- spin box

// The spin box, presented through its editor, which holds the focus: a spin
// button with its number as value, stepped by its arrows.
class SpinAccessible : public QAccessibleWidget, public EditorText, public QAccessibleValueInterface
{
public:
    SpinAccessible(QPlainTextEdit *editor, TSpinEdit *box)
        : QAccessibleWidget(editor, QAccessible::SpinBox), editor_(editor), box_(box)
    {}

    using EditorText::text; // the text between two offsets, beside the named texts below

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(box_->parentWidget());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QRect rect() const override
    {
        return box_->isVisible() ? QRect(box_->mapToGlobal(QPoint(0, 0)), box_->size()) : QRect();
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return captionOf(labelOf(box_));
        if (t == QAccessible::Value)
            return box_->Text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override { return editorState(QAccessibleWidget::state(), editor_->isReadOnly()); }
    Relations relations(QAccessible::Relation match) const override { return labelRelations(box_, match); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(t);
        }
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString &name) override
    {
        if (name == increaseAction())
            box_->step(1);
        else if (name == decreaseAction())
            box_->step(-1);
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == increaseAction())
            return {QStringLiteral("Up")};
        if (name == decreaseAction())
            return {QStringLiteral("Down")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

    QVariant currentValue() const override { return int(box_->Value); }
    // The number is written as a person would type it; the range applies
    // when the focus leaves the box, as for typing.
    void setCurrentValue(const QVariant &value) override
    {
        const double number = value.toDouble();
        const bool whole = std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e15;
        box_->Text = whole ? QString::number(qint64(number)) : QLocale().toString(number);
    }
    QVariant maximumValue() const override { return box_->MaxValue; }
    QVariant minimumValue() const override { return box_->MinValue; }
    QVariant minimumStepSize() const override { return box_->Increment; }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(editor_->document());
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        const QRect at = editor_->cursorRect(cursor);
        const QFontMetrics metrics(editor_->font());
        return QRect(editor_->viewport()->mapToGlobal(at.topLeft()),
                     QSize(metrics.horizontalAdvance(content().mid(offset, 1)), at.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return editor_->cursorForPosition(editor_->viewport()->mapFromGlobal(point)).position();
    }

protected:
    QString content() const override { return editor_->toPlainText(); }
    void setContent(const QString &text) override { box_->Text = text; }
    int caret() const override { return editor_->textCursor().position(); }
    std::pair<int, int> selected() const override
    {
        const QTextCursor cursor = editor_->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    void select(int start, int end) override
    {
        QTextCursor cursor(editor_->document());
        const int last = characterCount();
        cursor.setPosition(std::clamp(start, 0, last));
        cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
    }

private:
    QPlainTextEdit *editor_;
    TSpinEdit *box_;
};

// ------------------------------------------------------------ colour picker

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

// ----------------------------------------------------------------- frames

class FrameAccessible : public QAccessibleWidget
{
public:
    explicit FrameAccessible(TRadioGroup *frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? captionOf(widget()) : QAccessibleWidget::text(t);
    }
    Relations relations(QAccessible::Relation match) const override { return labelRelations(widget(), match); }
};

// ---------------------------------------------------------------- factory

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (dynamic_cast<TForm *>(widget))
        return new FormAccessible(widget);
    if (dynamic_cast<CaptionControl *>(widget))
        return new CaptionAccessible(widget, QAccessible::StaticText);
    if (auto *frame = dynamic_cast<TRadioGroup *>(widget))
        return new FrameAccessible(frame);
    if (auto *edit = dynamic_cast<TEdit *>(widget))
        return new EditAccessible(edit);
    if (auto *box = dynamic_cast<TColorBox *>(widget))
        return new ColorBoxAccessible(box);
    if (auto *editor = qobject_cast<QPlainTextEdit *>(widget)) {
        if (auto *spin = dynamic_cast<TSpinEdit *>(widget->parentWidget()))
            return new SpinAccessible(editor, spin);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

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
        auto *group = dynamic_cast<TRadioGroup *>(sibling);
        if (group && !group->Caption().isEmpty() && sibling->geometry().contains(control->geometry()) &&
            (!frame || frame->geometry().contains(sibling->geometry())))
            frame = sibling;
    }
    return frame;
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
    QAccessibleTextUpdateEvent text(control, 0, QString(), captionOf(control));
    QAccessible::updateAccessibility(&text);
    for (QWidget *target : labelled(control)) {
        QAccessibleEvent event(presented(target), QAccessible::NameChanged);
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
