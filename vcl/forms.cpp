#include "forms.h"

#include "formreader.h"
#include "sysutils.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>

namespace {

// Exceptions must not cross Qt's event loop: whatever a handler lets escape
// is shown in the error box and the loop goes on.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            vcl::handleException();
            return false;
        }
    }
};

bool noModifiers(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

TApplication application;

} // namespace

TApplication *Application = &application;

void vcl::handleException() noexcept
{
    try {
        Application->HandleException();
    } catch (...) {
        // The error box itself failed; nothing sensible is left to do.
    }
}

// ---------------------------------------------------------------- TForm

TForm::TForm(TComponent *, const QString &description) : Font(new TFont), description_(description), font_(Font)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    Font->onChange = [this] { fontChanged(); };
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

void TForm::SetCaption(const QString &caption)
{
    // The title is copied at every tick; the same text must cost nothing.
    if (caption == caption_)
        return;
    caption_ = caption;
    setWindowTitle(caption);
}

void TForm::SetColor(const TColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TForm::SetLeft(const int &left)
{
    move(left, y());
}
void TForm::SetTop(const int &top)
{
    move(x(), top);
}

void TForm::SetClientWidth(const int &width)
{
    setClientSize(QSize(width, height()));
}

void TForm::SetClientHeight(const int &height)
{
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

bool TForm::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"Caption")
        SetCaption(value.toString());
    else if (property == u"Color")
        SetColor(vcl::colorValue(value));
    else if (property == u"Left")
        SetLeft(value.toInt());
    else if (property == u"Top")
        SetTop(value.toInt());
    else if (property == u"ClientWidth")
        SetClientWidth(value.toInt());
    else if (property == u"ClientHeight")
        SetClientHeight(value.toInt());
    else if (property == u"Visible")
        visibleAtStart_ = value.toBool();
    else if (property == u"PixelsPerInch")
        designPixelsPerInch_ = value.toInt();
    else if (property == u"TextHeight")
        designTextHeight_ = value.toInt();
    else if (property == u"Position") {
        if (value.toIdent() != u"poDesigned")
            throw vcl::ValueError(QStringLiteral("only designed positions are supported"));
    } else if (property == u"BorderStyle") {
        const QString style = value.toIdent();
        if (style == u"bsDialog")
            borderStyle_ = bsDialog;
        else if (style == u"bsSingle")
            borderStyle_ = bsSingle;
        else if (style == u"bsSizeable")
            borderStyle_ = bsSizeable;
        else
            throw vcl::ValueError(QStringLiteral("unknown border style"));
    } else if (property == u"BorderIcons") {
        if (value.kind != vcl::DfmValue::Kind::Set)
            throw vcl::ValueError(QStringLiteral("a set is expected"));
        int icons = 0;
        for (const QString &item : value.items) {
            if (item == u"biSystemMenu")
                icons |= biSystemMenu;
            else if (item == u"biMinimize")
                icons |= biMinimize;
            else if (item == u"biMaximize")
                icons |= biMaximize;
            else if (item == u"biHelp")
                icons |= biHelp;
            else
                throw vcl::ValueError(QStringLiteral("unknown border icon"));
        }
        borderIcons_ = icons;
    } else if (property.startsWith(u"Font."))
        return vcl::assignFont(*Font, property.mid(5), value);
    else
        return false;
    return true;
}

bool TForm::bindEvent(const QString &event, const std::any &handler)
{
    if (event == u"OnCreate")
        vcl::bindHandler(OnCreate, handler);
    else if (event == u"OnCloseQuery")
        vcl::bindHandler(OnCloseQuery, handler);
    else if (event == u"OnClose")
        vcl::bindHandler(OnClose, handler);
    else
        return false;
    return true;
}

void TForm::loaded()
{
    loaded_ = true;
    applyBorder();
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
    if (event->type() == QEvent::WindowActivate && !focusedControl())
        focusFirst(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

void TForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), vcl::resolveColor(color_));
}

void TForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        update(); // system colours follow the desktop
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
            Application->Restore();
            // Coming back counts as an activation, also where the desktop
            // never took the activation away.
            if (isActiveWindow() && !focusedControl())
                focusFirst(Qt::ActiveWindowFocusReason);
        }
    }
    QWidget::changeEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    vcl::dispatch(OnCloseQuery, this, canClose);
    if (!canClose) {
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
        showMinimized();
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

// ---------------------------------------------------------- TApplication

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

void TApplication::ensureQt()
{
    if (QApplication::instance())
        return;
    // The program takes no arguments; Qt gets the program's name only.
    static int argc = 1;
    static char name[] = "kvirdla";
    static char *argv[] = {name, nullptr};
    qt_ = std::make_unique<GuardedApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::Initialize()
{
    // No module registers a start-up hook; the call only readies the desktop.
    ensureQt();
}

void TApplication::adopt(TForm *form)
{
    forms_.push_back(form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::formDestroyed(TForm *form)
{
    std::erase(forms_, form);
    std::erase(minimizedForms_, form);
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::Run()
{
    ensureQt();
    if (mainForm_ && !terminated_)
        QApplication::exec();
    destroyForms();
    qt_.reset();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::destroyForms()
{
    while (!forms_.empty())
        delete forms_.back();
    mainForm_ = nullptr;
    terminated_ = false;
    minimized_ = false;
}

void TApplication::Minimize()
{
    if (minimized_)
        return;
    minimized_ = true;
    minimizedForms_.clear();
    for (TForm *form : forms_) {
        if (form->isVisible()) {
            minimizedForms_.push_back(form);
            form->setWindowState(form->windowState() | Qt::WindowMinimized);
        }
    }
}

void TApplication::Restore()
{
    if (!minimized_)
        return;
    minimized_ = false;
    const std::vector<TForm *> forms = std::exchange(minimizedForms_, {});
    for (TForm *form : forms) {
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        form->show();
    }
    if (mainForm_ && mainForm_->isVisible())
        mainForm_->activateWindow();
}

QString TApplication::GetTitle() const
{
    if (titleSet_)
        return title_;
    // The executable's name up to its first ".", letters after the first in
    // lower case.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("kvirdla");
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::SetTitle(const QString &title)
{
    title_ = title;
    titleSet_ = true;
}

void TApplication::HandleException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(QStringLiteral("Unknown error")));
    }
}

void TApplication::ShowException(const std::exception &error)
{
    const auto *classic = dynamic_cast<const Exception *>(&error);
    QString text = classic ? classic->Message : QString::fromUtf8(error.what());
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    QMessageBox box(QMessageBox::Critical, Title, text, QMessageBox::Ok);
    box.exec();
}
