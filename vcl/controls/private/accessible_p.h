#pragma once

// What the layer's accessible interfaces share, private to vcl/accessible*.cpp:
// the labels a control is named by, the text interfaces a caption or a field
// offers, what every field tells of itself (its name, value and state), and
// how a screen reader meets each kind of control, one room for each family
// of controls as the factory (accessible.cpp) hands them out.

#include <vcl/controls/accessible.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <utility>

namespace vcl::a11y {

// ------------------------------------------------ labels (accessible_labels.cpp)

// The control itself, or where a composed control is reached through one of
// its parts (the spin box through its editor), that part.
QWidget *presented(QWidget *control);

// The caption a control shows, without its accelerator marks; empty for a
// widget that shows none.
QString captionOf(const QWidget *widget);

// The name `control` takes from the caption that labels it: the static text
// or label whose FocusControl is the control, else the captioned frame that
// holds it; empty where none does.
QString labelText(const QWidget *control);

// The controls `label` names: the one its FocusControl gives, or, for a
// frame, those inside it that have no caption of their own.
QWidgetList labelled(const QWidget *label);

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

// "Labelled by" for a control, "label for" for a caption.
Relations labelRelations(const QWidget *control, QAccessible::Relation match);

// ---------------------------------------- text and fields (accessible_text.cpp)

// A read-only text: what a control shows, drawn from `textOrigin()` on in its font.
class ShownText : public QAccessibleTextInterface
{
public:
    void selection(int index, int *start, int *end) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override;

protected:
    virtual QString shown() const = 0;
    virtual QWidget *shownIn() const = 0;
    virtual QPoint textOrigin() const { return {}; }
    // Whether the whole text shows highlighted.
    virtual bool shownSelected() const { return false; }
};

// The text interfaces of a field, on the few operations every editor has.
class EditorText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    void selection(int index, int *start, int *end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override { select(start, end); }
    void removeSelection(int) override { select(caret(), caret()); }
    void setSelection(int, int start, int end) override { select(start, end); }
    int cursorPosition() const override { return caret(); }
    void setCursorPosition(int position) override { select(position, position); }
    QString text(int start, int end) const override;
    int characterCount() const override;
    void scrollToSubstring(int start, int) override { select(start, start); }
    QString attributes(int offset, int *start, int *end) const override;

    void deleteText(int start, int end) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int start, int end, const QString &text) override;

protected:
    virtual QString content() const = 0;
    virtual void setContent(const QString &text) = 0;
    virtual int caret() const = 0;
    virtual std::pair<int, int> selected() const = 0;
    virtual void select(int start, int end) = 0;
};

// A field a person types in: named by the caption that labels `control` (the
// field itself, or the control it is a part of), its value read as text,
// editable unless read-only, its text selectable.
class FieldAccessible : public QAccessibleWidget, public EditorText
{
public:
    FieldAccessible(QWidget *field, QAccessible::Role role, QWidget *control)
        : QAccessibleWidget(field, role), control_(control)
    {}

    using EditorText::text; // the text between two offsets, beside the named texts below

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    Relations relations(QAccessible::Relation match) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

protected:
    // What a screen reader reads as the field's value: its text, unless the
    // field says otherwise.
    virtual QString value() const { return content(); }
    virtual bool readOnly() const = 0;

private:
    QWidget *control_;
};

// ---------------------------------------------------------------- interfaces

// How a screen reader meets a kind of control; each room below defines the
// kinds of its family (accessible.h names them).
struct Kind
{
    // The control's interface; none where Qt's own serves.
    QAccessibleInterface *(*interface)(QWidget *control) = nullptr;
    // A composed control: the part that presents it (the one that holds the
    // focus), and that part's interface.
    QWidget *(*presentedBy)(QWidget *control) = nullptr;
    QAccessibleInterface *(*partInterface)(QWidget *part, QWidget *control) = nullptr;
    // It takes input and shows no caption of its own: the captioned frame
    // around it names it.
    bool takesLabel = false;
    // A captioned frame: it names the controls inside it that take a label.
    bool labelsWhatItHolds = false;
};

// The kind of a widget, where it is a class a description may name that the
// layer gives an interface of its own (accessible.cpp).
const Kind *kindOf(const QWidget *widget);
// Whether the widget is a form, a window of the layer.
bool isForm(const QWidget *widget);

// Interface I for a widget of class C, none for another.
template <class C, class I> QAccessibleInterface *interfaceFor(QWidget *widget)
{
    auto *control = dynamic_cast<C *>(widget);
    return control ? new I(control) : nullptr;
}

// A window and its controls (accessible_complex.cpp).
QAccessibleInterface *formInterface(QWidget *form);

} // namespace vcl::a11y
