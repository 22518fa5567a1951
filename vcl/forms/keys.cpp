// A window's keyboard model: the focus order, Tab and the arrow keys, the
// default and cancel buttons.
#include "forms.h"

#include <algorithm>
#include <QKeyEvent>

namespace {

// The keypad flag is not in the mask, so Enter on the numeric keypad, which Qt reports with
// KeypadModifier, still counts as a plain key.
bool noModifiers(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

TControl *TForm::focusedControl() const
{
    // Focus may sit on a widget deep inside a control, so the climb stops at the form's direct
    // child, the level at which controls are compared. With no focus, or a child that belongs to
    // no control, the answer is null.
    QWidget *focused = focusWidget();
    while (focused && focused->parentWidget() != this)
        focused = focused->parentWidget();
    for (TControl *control : controls_) {
        if (control->widget() == focused)
            return control;
    }
    return nullptr;
}

bool TForm::canFocus(const TControl *control) const
{
    const QWidget *w = control->widget();
    // Visibility is judged relative to the form, so a control can qualify before the form itself
    // is on screen.
    return control->canHoldFocus() && w->isVisibleTo(const_cast<TForm *>(this)) && w->isEnabled();
}

std::vector<TControl *> TForm::tabOrder() const
{
    std::vector<TControl *> order;
    for (TControl *control : controls_) {
        if (control->canHoldFocus())
            order.push_back(control);
    }
    // A stable sort keeps controls with equal TabOrder in the order of controls_: orders 2, 0, 2
    // give the second, the first, then the third.
    std::stable_sort(order.begin(), order.end(),
                     [](const TControl *a, const TControl *b) { return a->TabOrder < b->TabOrder; });
    return order;
}

void TForm::focusFirst(Qt::FocusReason reason)
{
    for (TControl *control : tabOrder()) {
        if (control->TabStop && canFocus(control)) {
            control->widget()->setFocus(reason);
            return;
        }
    }
}

// Tab and Shift+Tab walk the focus order, whatever control holds the focus.
bool TForm::focusNextPrevChild(bool next)
{
    // Controls with TabStop off stay in this list, so that the walk can start from one of them;
    // the loop skips them only as targets.
    const std::vector<TControl *> order = tabOrder();
    const auto n = static_cast<qsizetype>(order.size());
    if (n == 0)
        return true;
    const auto at = std::find(order.begin(), order.end(), focusedControl());
    // With no starting point, -1 makes the first forward step land on 0, and n makes the first
    // backward step land on n - 1.
    qsizetype index = at == order.end() ? (next ? -1 : n) : at - order.begin();
    for (qsizetype step = 0; step < n; ++step) {
        // C++ remainders keep the sign, hence the added n: stepping back from 0 with n = 3 gives
        // -1, then 2.
        index = ((next ? index + 1 : index - 1) % n + n) % n;
        TControl *control = order[static_cast<size_t>(index)];
        if (control->TabStop && canFocus(control)) {
            control->widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // True even when no control could take the focus, which tells Qt the request is dealt with.
    return true;
}

// The arrow keys follow the order of the description, frames and static
// texts included.
void TForm::moveFocusByArrow(TControl *from, int step)
{
    std::vector<TControl *> cycle;
    for (TControl *control : controls_) {
        if (control->canHoldFocus())
            cycle.push_back(control);
    }
    const auto n = static_cast<qsizetype>(cycle.size());
    const auto at = std::find(cycle.begin(), cycle.end(), from);
    if (at == cycle.end())
        return;
    qsizetype index = at - cycle.begin();
    // Counting from 1 tries each other control once and never `from` itself. TabStop plays no part
    // here, unlike in the Tab walk.
    for (qsizetype i = 1; i < n; ++i) {
        index = ((index + step) % n + n) % n;
        TControl *control = cycle[static_cast<size_t>(index)];
        if (canFocus(control)) {
            control->widget()->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

TControl *TForm::defaultButton(bool cancel) const
{
    // If several buttons qualify, the first in controls_ wins; a hidden or disabled one is passed
    // over in favour of a later one.
    for (TControl *control : controls_) {
        if (control->isButton() && control->isDefaultButton(cancel) && canFocus(control))
            return control;
    }
    return nullptr;
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    TControl *focused = focusedControl();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!noModifiers(event))
            break;
        // A focused button takes Enter ahead of the default button.
        if (focused && focused->isButton())
            focused->click();
        else if (TControl *button = defaultButton(false))
            button->click();
        // Returning without the base call leaves the event accepted, so the key goes no further
        // even if no button was clicked.
        return;
    case Qt::Key_Escape:
        if (!noModifiers(event))
            break;
        if (TControl *button = defaultButton(true))
            button->click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (focused && focused->arrowsMoveFocus()) {
            const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
            moveFocusByArrow(focused, forward ? 1 : -1);
        }
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
