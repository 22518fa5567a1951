/*
 * Presents the spin box to a screen reader as one leaf item that stands in for both the box and
 * its inner editor. Text, caret and selection are read from the editor, while the number, its
 * range, its steps and its writes go through the box, whose own handling of them then applies. The
 * kind at the end ties the two together: one function swaps the box for its editor in its window's
 * list of children, the other builds the interface from that editor and its box.
 */
#include "private/accessible_p.h"

#include "spin.h"

#include <algorithm>
#include <cmath>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace vcl::a11y {

namespace {

// The spin box, presented through its editor, which holds the focus: a spin
// button with its number as value, stepped by its arrows.
class SpinAccessible : public FieldAccessible, public QAccessibleValueInterface
{
public:
    // The box, not the editor, goes to FieldAccessible as the control, because captions and frames
    // are matched against the box's name and geometry.
    SpinAccessible(QPlainTextEdit *editor, TSpinEdit *box)
        : FieldAccessible(editor, QAccessible::SpinBox, box), editor_(editor), box_(box)
    {}

    QAccessibleInterface *parent() const override
    {
        // Skips the box, so that the way up agrees with the way down: a window lists the editor
        // itself among its children, in the box's place.
        return QAccessible::queryAccessibleInterface(box_->parentWidget());
    }
    // Without this the editor's inner widgets, such as its viewport, would appear as children.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QRect rect() const override
    {
        // The whole box with its arrows, not just the editor; empty while hidden.
        return box_->isVisible() ? QRect(box_->mapToGlobal(QPoint(0, 0)), box_->size()) : QRect();
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return FieldAccessible::interface_cast(t);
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
        // A whole number is written without group separators or exponent, so 1200.0 becomes
        // "1200"; other numbers follow the locale. The finiteness and size tests come before the
        // cast to qint64, which is undefined for values out of its range.
        const bool whole = std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e15;
        box_->Text = whole ? QString::number(qint64(number)) : QLocale().toString(number);
    }
    QVariant maximumValue() const override { return box_->MaxValue; }
    QVariant minimumValue() const override { return box_->MinValue; }
    QVariant minimumStepSize() const override { return box_->Increment; }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(editor_->document());
        // The offset is held within the text, as a cursor cannot be placed outside the document.
        // At the very end there is no character left to measure, so the width is zero.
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
    // The text as it stands in the box, which may be half typed; currentValue() gives the number
    // instead.
    QString value() const override { return box_->Text(); }
    bool readOnly() const override { return editor_->isReadOnly(); }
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
        // The first position sets the anchor and the second moves the caret away from it: 1 and 3
        // in "1234" select "23" with the caret after the 3. Equal offsets just place the caret.
        cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
    }

private:
    QPlainTextEdit *editor_;
    TSpinEdit *box_;
};

} // namespace

const Kind asSpinBox{
    .presentedBy = [](QWidget *control) -> QWidget * {
        auto *box = dynamic_cast<TSpinEdit *>(control);
        return box ? box->editor() : control;
    },
    .partInterface = [](QWidget *part, QWidget *control) -> QAccessibleInterface * {
        auto *editor = qobject_cast<QPlainTextEdit *>(part);
        auto *box = dynamic_cast<TSpinEdit *>(control);
        return editor && box ? new SpinAccessible(editor, box) : nullptr;
    },
    .takesLabel = true,
};

} // namespace vcl::a11y
