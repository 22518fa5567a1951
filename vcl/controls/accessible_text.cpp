/*
 * Answers Qt's text queries from a few small functions that each control supplies. ShownText
 * serves painted text, which is selected as a whole or not at all; EditorText serves text that can
 * be edited and partly selected. FieldAccessible joins the latter to a widget's name, value, state
 * and relations. Offsets count QString positions, and an end offset is exclusive.
 */
#include "private/accessible_p.h"

#include <QFontMetrics>

namespace vcl::a11y {

// ------------------------------------------------------------ shown text

void ShownText::selection(int index, int *start, int *end) const
{
    // There is at most one selection, so an index other than 0 yields the empty range 0 to 0.
    const bool any = index == 0 && selectionCount() > 0;
    *start = 0;
    *end = any ? characterCount() : 0;
}

int ShownText::selectionCount() const
{
    // Empty text counts as unselected even with the focus, so an empty range is not reported as a
    // selection.
    return shownSelected() && characterCount() > 0 ? 1 : 0;
}

QString ShownText::text(int start, int end) const
{
    // The end becomes a length: 2 to 5 in "clBlack" is "Bla".
    return shown().mid(start, end - start);
}

int ShownText::characterCount() const
{
    return int(shown().size());
}

QRect ShownText::characterRect(int offset) const
{
    const QString text = shown();
    const QFontMetrics metrics(shownIn()->font());
    const int left = metrics.horizontalAdvance(text.left(offset));
    const int width = metrics.horizontalAdvance(text.mid(offset, 1));
    return QRect(shownIn()->mapToGlobal(textOrigin() + QPoint(left, 0)), QSize(width, metrics.height()));
}

int ShownText::offsetAtPoint(const QPoint &point) const
{
    const QString text = shown();
    const QFontMetrics metrics(shownIn()->font());
    const int x = shownIn()->mapFromGlobal(point).x() - textOrigin().x();
    // Finds the first character whose right edge lies beyond the point. With edges at 6, 12 and
    // 18, x = 13 gives 2. A point left of the text gives 0, one right of it -1; the height is not
    // considered.
    for (int i = 0; i < text.size(); ++i) {
        if (metrics.horizontalAdvance(text.left(i + 1)) > x)
            return i;
    }
    return -1;
}

// No attributes: the whole text is one run. (A run of no characters at
// every offset made Orca find no text to read.)
QString ShownText::attributes(int, int *start, int *end) const
{
    *start = 0;
    *end = characterCount();
    return {};
}

// ----------------------------------------------------------- editor text

void EditorText::selection(int index, int *start, int *end) const
{
    const auto [from, to] = selected();
    const bool any = index == 0 && from != to;
    *start = any ? from : 0;
    *end = any ? to : 0;
}

int EditorText::selectionCount() const
{
    const auto [from, to] = selected();
    return from != to ? 1 : 0;
}

QString EditorText::text(int start, int end) const
{
    return content().mid(start, end - start);
}

int EditorText::characterCount() const
{
    return int(content().size());
}

// One run over the whole text, as for a caption.
QString EditorText::attributes(int, int *start, int *end) const
{
    *start = 0;
    *end = characterCount();
    return {};
}

// As pasting would: the field's own rules apply later, as for typing.
void EditorText::deleteText(int start, int end)
{
    replaceText(start, end, {});
}

void EditorText::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void EditorText::replaceText(int start, int end, const QString &text)
{
    // The whole text is rebuilt and set again, so the change goes through the control's own
    // setter. Replacing 1 to 3 in "1250" by "0" gives "100"; insertion is the case of an empty
    // range, deletion that of an empty replacement.
    QString now = content();
    now.replace(start, end - start, text);
    setContent(now);
}

// ------------------------------------------------------------------ fields

QString FieldAccessible::text(QAccessible::Text t) const
{
    // Looked up through the control, which for the spin box is not the widget this interface
    // belongs to.
    if (t == QAccessible::Name)
        return labelText(control_);
    if (t == QAccessible::Value)
        return value();
    return QAccessibleWidget::text(t);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = readOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
}

Relations FieldAccessible::relations(QAccessible::Relation match) const
{
    return labelRelations(control_, match);
}

void *FieldAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The caller gets an untyped pointer, and each base class sits at its own address within the
    // object. The cast to the exact interface must therefore come before the conversion to void *.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

} // namespace vcl::a11y
