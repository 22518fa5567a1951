#include "forms.h"

#include "accessible.h"
#include "density.h"
#include "desktop.h"
#include "dispatch.h"
#include "formreader.h"
#include "platform.h"
#include "sysutils.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <utility>

using vcl::mulDiv;

namespace {

// The desktop the forms live on; none for a form built alone, before the
// layer is set up.
vcl::Desktop *desktop()
{
    return Application->desktop();
}

bool noModifiers(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

// ---------------------------------------------------------------- TForm

TForm::TForm(TComponent *, const QString &description) : TControl(this), description_(description)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    vcl::installAccessibility();
    // A window's font is its own; its controls follow it.
    ParentFont = false;
    fontChanged();
}

TForm::~TForm()
{
    // Controls go first, while the form is still whole: Qt moves the focus
    // as they disappear, and that asks the form.
    controls_.clear();
    const QObjectList children = this->children();
    for (QObject *child : children)
        delete child;
    Application->formDestroyed(this);
}

void TForm::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TForm::SetClientWidth(int width)
{
    if (width != this->width())
        setClientSize(QSize(width, height()));
}

void TForm::SetClientHeight(int height)
{
    if (height != this->height())
        setClientSize(QSize(width(), height));
}

void TForm::setClientSize(const QSize &size)
{
    // A fixed frame holds the window at its size; let go while it changes.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
    if (loaded_)
        applyBorder();
}

void TForm::Show()
{
    show();
    raise();
    activateWindow();
}

void TForm::Hide()
{
    hideWindow();
}

void TForm::Close()
{
    close();
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    vcl::dispatch(OnCloseQuery, this, canClose);
    return canClose;
}

void TForm::maximize()
{
    // A window on its way to the screen is the window manager's until it is
    // there: a state asked for in between may be lost.
    if (windowHandle() && windowHandle()->isVisible() && !windowHandle()->isExposed()) {
        maximizeWhenShown_ = true;
        return;
    }
    maximizeWhenShown_ = false;
    allowMaximized();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

// The fixed frame lets go of its size, so that the window can fill the
// screen also without a maximise button, and the desktop is told that the
// window may be maximised.
void TForm::allowMaximized()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    maximized_ = true;
    if (windowHandle())
        vcl::platform::setFrame(windowHandle(), frame());
}

// Maximised by the desktop itself (a rule, a manager that maximises what
// its functions deny): a frame that still held its size takes the whole
// work area now. Only here: the program's own maximise is the desktop's to
// carry out, and a new geometry sent while it does so ends the maximise.
void TForm::maximizedByDesktop()
{
    const bool heldItsSize = minimumSize() == maximumSize();
    allowMaximized();
    if (!heldItsSize)
        return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(screen()->availableGeometry().marginsRemoved(frame));
    // Qt drops the maximised state on a new geometry; the desktop keeps it.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Back from a maximise the frame has no maximise button for: the desktop
// offers none again.
void TForm::unmaximized()
{
    maximized_ = false;
    if (windowHandle())
        vcl::platform::setFrame(windowHandle(), frame());
}

void TForm::load()
{
    vcl::FormReader(*this).read(description_);
    vcl::dispatch(OnCreate, this);
    if (visibleAtStart_)
        Show();
}

TControl *TForm::focusedControl() const
{
    QWidget *focused = focusWidget();
    while (focused && focused->parentWidget() != this)
        focused = focused->parentWidget();
    for (TControl *control : controls_) {
        if (control->widget() == focused)
            return control;
    }
    return nullptr;
}

void TForm::onlyDesignedPosition(TForm &, const vcl::DfmValue &value)
{
    if (value.toIdent() != u"poDesigned")
        throw vcl::ValueError(QStringLiteral("only designed positions are supported"));
}

void TForm::loaded()
{
    // The form's name tells the desktop's window rules which window this is,
    // whatever its title says by then.
    setWindowRole(objectName());
    fitToScreen();
    loaded_ = true;
    applyBorder();
}

// Fits the window to this desktop in two steps: the window's font by the
// ratio of the densities, then, where the text height of that font is not
// the designed one, every control, every font of a control's own and the
// client size by the ratio of the text heights. Edges are scaled rather than
// sizes, so that controls side by side stay side by side. The window's place
// on the screen stays as designed, also where Qt scales by itself. The
// density and the scale are the primary monitor's, where the window stands.
void TForm::fitToScreen()
{
    const int ppi = vcl::screenPixelsPerInch();
    if (designPixelsPerInch_ > 0 && ppi != designPixelsPerInch_)
        Font->Height = mulDiv(Font->Height, ppi, designPixelsPerInch_);

    // The designed place is in the primary monitor's own pixels.
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (const qreal ratio = primary ? primary->devicePixelRatio() : 1.0; ratio != 1.0) {
        Left = qRound(Left / ratio);
        Top = qRound(Top / ratio);
    }

    if (designTextHeight_ <= 0)
        return;
    const int m = vcl::textHeight(Font->toQFont());
    const int d = designTextHeight_;
    if (m == d)
        return;
    for (TControl *control : controls_) {
        QWidget *w = control->widget();
        const QRect r = w->geometry();
        const int left = mulDiv(r.x(), m, d);
        const int top = mulDiv(r.y(), m, d);
        w->setGeometry(left, top, mulDiv(r.x() + r.width(), m, d) - left, mulDiv(r.y() + r.height(), m, d) - top);
        if (!control->ParentFont)
            control->Font->Height = mulDiv(control->Font->Height, m, d);
        control->changeScale(m, d);
        // A control that sizes itself to its caption did so in the new font
        // already: its scaled box is measured again, not scaled twice.
        control->autoSize();
    }
    setClientSize(QSize(mulDiv(width(), m, d), mulDiv(height(), m, d)));
}

void TForm::addControl(TControl *control)
{
    controls_.push_back(control);
    control->parentFontChanged(*Font);
}

void TForm::applyBorder()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_ & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // A dialog frame has a close box only.
        if (borderStyle_ != bsDialog && (borderIcons_ & biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderStyle_ != bsDialog && (borderIcons_ & biMaximize))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (flags != windowFlags()) {
        // New flags make Qt forget the window's designed place and size.
        const QRect designed = geometry();
        setWindowFlags(flags);
        move(designed.topLeft());
        resize(designed.size());
    }
    if (borderStyle_ == bsSizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else
        setFixedSize(size());
}

void TForm::fontChanged()
{
    setFont(Font->toQFont());
    for (TControl *control : controls_)
        control->parentFontChanged(*Font);
}

bool TForm::canFocus(const TControl *control) const
{
    const QWidget *w = control->widget();
    return control->canHoldFocus() && w->isVisibleTo(const_cast<TForm *>(this)) && w->isEnabled();
}

std::vector<TControl *> TForm::tabOrder() const
{
    std::vector<TControl *> order;
    for (TControl *control : controls_) {
        if (control->canHoldFocus())
            order.push_back(control);
    }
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
    const std::vector<TControl *> order = tabOrder();
    const auto n = static_cast<qsizetype>(order.size());
    if (n == 0)
        return true;
    const auto at = std::find(order.begin(), order.end(), focusedControl());
    qsizetype index = at == order.end() ? (next ? -1 : n) : at - order.begin();
    for (qsizetype step = 0; step < n; ++step) {
        index = ((next ? index + 1 : index - 1) % n + n) % n;
        TControl *control = order[static_cast<size_t>(index)];
        if (control->TabStop && canFocus(control)) {
            control->widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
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
        if (focused && focused->isButton())
            focused->click();
        else if (TControl *button = defaultButton(false))
            button->click();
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

bool TForm::event(QEvent *event)
{
    // On activation with no control focused, the first one in focus order
    // takes the focus; Qt then keeps it there.
    if (event->type() == QEvent::WindowActivate) {
        if (vcl::Desktop *d = desktop())
            d->formActivated(this);
        if (!focusedControl())
            focusFirst(Qt::ActiveWindowFocusReason);
    }
    return QWidget::event(event);
}

void TForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), vcl::resolveColor(color_));
}

void TForm::showEvent(QShowEvent *event)
{
    // Sent before the window is mapped.
    if (!event->spontaneous()) {
        prepareWindow();
        if (vcl::Desktop *d = desktop())
            d->formShown(this);
    }
    QWidget::showEvent(event);
}

void TForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        if (vcl::Desktop *d = desktop())
            d->formHidden(this);
    QWidget::hideEvent(event);
}

// What the desktop needs to know of the window before it maps it: the
// frame as designed, and that it belongs to the application's window.
void TForm::prepareWindow()
{
    vcl::platform::prepareForm(windowHandle(), Application->taskbarWindow(), frame());
    vcl::platform::watchFrameMinimize(windowHandle(), [this] {
        if (vcl::Desktop *d = desktop())
            d->formMinimizedByDesktop(this);
    });
    // Its exposure tells when the desktop has put it on screen.
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
}

vcl::platform::Frame TForm::frame() const
{
    vcl::platform::Frame frame;
    frame.closeBox = borderIcons_ & biSystemMenu;
    // A dialog frame has a close box only.
    frame.minimize = frame.closeBox && borderStyle_ != bsDialog && (borderIcons_ & biMinimize);
    frame.maximize = frame.closeBox && borderStyle_ != bsDialog && (borderIcons_ & biMaximize);
    frame.resizable = borderStyle_ == bsSizeable;
    frame.maximized = maximized_;
    return frame;
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        if (vcl::Desktop *d = desktop())
            d->formOnScreen(this);
        // Once: a window is exposed more than once on its way.
        if (std::exchange(maximizeWhenShown_, false))
            QMetaObject::invokeMethod(this, &TForm::maximize, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        update(); // system colours follow the desktop
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const Qt::WindowStates now = windowState();
        const Qt::WindowStates old = change->oldState();
        const bool minimized = (now & Qt::WindowMinimized) && !(old & Qt::WindowMinimized);
        const bool restored = (old & Qt::WindowMinimized) && !(now & Qt::WindowMinimized);
        if (event->spontaneous()) {
            // The desktop's own changes. Its minimise of a window on screen
            // (a button, a key, a rule) minimises the whole program; a
            // maximise is kept also without a maximise button.
            if (minimized && isVisible() && desktop())
                desktop()->formMinimizedByDesktop(this);
            else if (restored && isVisible() && desktop())
                desktop()->formRestoredByDesktop(this);
            if ((now & Qt::WindowMaximized) && !(old & Qt::WindowMaximized))
                maximizedByDesktop();
            else if (maximized_ && !(now & Qt::WindowMaximized) && (old & Qt::WindowMaximized))
                unmaximized();
        } else if (restored)
            Application->Restore();
        // Coming back counts as an activation, also where the desktop never
        // took the activation away.
        if (restored && isActiveWindow() && !focusedControl())
            focusFirst(Qt::ActiveWindowFocusReason);
    }
    QWidget::changeEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (TForm *main = Application->mainForm(); main != this && desktop() && desktop()->standsForProgram(this)) {
        event->ignore();
        main->Close();
        return;
    }
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    const bool isMain = Application->mainForm() == this;
    TCloseAction action = isMain ? caFree : caHide;
    vcl::dispatch(OnClose, this, action);
    switch (action) {
    case caNone:
        event->ignore();
        return;
    case caMinimize:
        event->ignore();
        Application->Minimize();
        return;
    case caHide:
    case caFree:
        break;
    }
    if (isMain) {
        Application->Terminate();
        event->accept();
    } else {
        event->ignore();
        hideWindow();
    }
}

void TForm::hideWindow()
{
    const bool wasActive = isActiveWindow();
    hide();
    TForm *main = Application->mainForm();
    if (wasActive && main && main != this && main->isVisible())
        main->activateWindow();
}
