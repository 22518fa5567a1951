/*
 * Supplies the interfaces for captions, captioned frames and one-line edit fields. Each class
 * answers only what is special to its control, and the shared text classes build the rest from
 * those answers. Nothing is cached, so a changed caption or text shows at the next call. The kinds
 * at the end select the class and also steer the label search, which decides what names a field.
 */
#include "private/accessible_p.h"

#include "extctrls.h"
#include "stdctrls.h"

#include <algorithm>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace vcl::a11y {

namespace {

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
    // The same text as the name, with accelerator marks taken out, so offsets count what is read:
    // "R&&D" gives "R&D", three characters.
    QString shown() const override { return captionOf(widget()); }
    QWidget *shownIn() const override { return widget(); }
};

// A captioned frame: a grouping named by its caption, which labels the
// fields inside it that have no caption of their own.
class FrameAccessible : public QAccessibleWidget
{
public:
    explicit FrameAccessible(TRadioGroup *frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? captionOf(widget()) : QAccessibleWidget::text(t);
    }
    // The fields are siblings of the frame, not its child widgets, so the label search finds them
    // by geometry: a field must lie wholly within the frame, and the innermost captioned frame
    // wins.
    Relations relations(QAccessible::Relation match) const override { return labelRelations(widget(), match); }
};

// A one-line field: editable text, named by its label.
class EditAccessible : public FieldAccessible
{
public:
    explicit EditAccessible(TEdit *edit) : FieldAccessible(edit, QAccessible::EditableText, edit), edit_(edit) {}

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            edit_->setText(text);
    }

    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(edit_->font());
        // The caret's rectangle, in the field's own coordinates, already allows for scrolling and
        // margins, so a later character is measured onward from it. With the caret at 2 in
        // "abcdef", offset 5 lies the width of "cde" to its right.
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
    bool readOnly() const override { return edit_->isReadOnly(); }
    QString content() const override { return edit_->text(); }
    void setContent(const QString &text) override { edit_->setText(text); }
    int caret() const override { return edit_->cursorPosition(); }
    std::pair<int, int> selected() const override
    {
        // Without a selection the field has no valid start to give, so both ends are the caret;
        // EditorText takes equal ends as nothing selected.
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

} // namespace

const Kind asCaption{.interface = [](QWidget *caption) -> QAccessibleInterface * {
    return new CaptionAccessible(caption, QAccessible::StaticText);
}};

// labelsWhatItHolds makes this a candidate when a field has no caption pointing at it.
const Kind asFrame{.interface = interfaceFor<TRadioGroup, FrameAccessible>, .labelsWhatItHolds = true};

// takesLabel lets the search go on to the frames around the field; without it, only a caption
// whose FocusControl names the field would count.
const Kind asEdit{.interface = interfaceFor<TEdit, EditAccessible>, .takesLabel = true};

} // namespace vcl::a11y
