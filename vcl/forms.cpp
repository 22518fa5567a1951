#include "forms.h"

#include "desktopfacts.h"
#include "formreader.h"
#include "sysutils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QWindow>

#ifdef KVIRDLA_X11
#include <xcb/xcb.h>
#endif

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

// Rounds value * numerator / denominator to the nearest whole number,
// halves away from zero, as the classic scaling does.
int mulDiv(int value, int numerator, int denominator)
{
    const qint64 product = qint64(value) * numerator;
    const qint64 half = denominator / 2;
    return int((product >= 0 ? product + half : product - half) / denominator);
}

// The classic error text: a "." is added where the last character sorts
// after it.
QString errorText(const std::exception &error)
{
    const auto *classic = dynamic_cast<const Exception *>(&error);
    QString text = classic ? classic->Message : QString::fromUtf8(error.what());
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

void showErrorBox(const QString &title, const QString &text)
{
    // Over the window the user was in, which has the activation back after.
    const QPointer<QWidget> active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, active);
    box.exec();
    if (active && active->isVisible())
        active->activateWindow();
}

// An error that escapes the program's own code, such as a window that cannot
// be created at start, ends the process as the classic run-time does: the
// error box titled "Application Error", then exit code 1.
[[noreturn]] void endOnUnhandledError()
{
    try {
        if (const std::exception_ptr error = std::current_exception())
            std::rethrow_exception(error);
    } catch (const std::exception &error) {
        if (QApplication::instance())
            showErrorBox(QStringLiteral("Application Error"), errorText(error));
    } catch (...) {
        if (QApplication::instance())
            showErrorBox(QStringLiteral("Application Error"), QStringLiteral("Unknown error."));
    }
    Application->shutDown();
    std::exit(1);
}

bool onX11()
{
    return QGuiApplication::platformName() == u"xcb";
}

// Forms carry no task-bar entry of their own: the application window does.
// The window manager drops the state when a window is withdrawn, so it is
// set again before every show; Qt keeps it when it maps the window.
void skipTaskbar([[maybe_unused]] QWidget *form)
{
#ifdef KVIRDLA_X11
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !onX11())
        return;
    xcb_connection_t *connection = x11->connection();
    auto atom = [connection](const char *name) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    };
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
    const auto window = static_cast<xcb_window_t>(form->winId());
    std::vector<xcb_atom_t> atoms;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    if (std::find(atoms.begin(), atoms.end(), skip) != atoms.end())
        return;
    atoms.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
#endif
}

bool noModifiers(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

TApplication application;

} // namespace

TApplication *Application = &application;

namespace vcl {

// The application's own window. It has no size on the screen and nothing of
// it is drawn, but it carries the program's task-bar entry: minimising the
// program minimises it, and restoring it from the task bar brings every
// window back; a close from the task bar is a close request to the main
// window. It also takes the desktop's session queries and its quit.
class ApplicationWindow : public QWindow
{
public:
    ApplicationWindow()
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 2, 2);
        setGeometry(QRect(screen.center(), QSize(1, 1)));
        // A shape outside the window: none of it shows, no click lands on it.
        setMask(QRegion(1, 1, 1, 1));
        qApp->installEventFilter(this);
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [](QSessionManager &manager) {
            // The session manager lets the program refuse only while it may
            // talk to the user; a forced end is not asked.
            if (!manager.allowsInteraction())
                return;
            const bool allowed = Application->queryEndSession();
            manager.release();
            if (!allowed)
                manager.cancel();
        });
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            if (TForm *main = Application->mainForm())
                main->Close();
            return true;
        case QEvent::FocusIn:
            // Activated from the task bar: the window the user was in takes it.
            Application->activateLastForm();
            break;
        case QEvent::WindowStateChange:
            Application->desktopMinimized(this, windowStates() & Qt::WindowMinimized);
            break;
        default:
            break;
        }
        return QWindow::event(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The desktop's quit (a log-off going ahead in spite of the refusal)
        // ends the loop; Qt would otherwise ask every window to close first.
        if (watched == qApp && event->type() == QEvent::Quit) {
            Application->endSession();
            return true;
        }
        return QWindow::eventFilter(watched, event);
    }
};

} // namespace vcl

void vcl::handleException() noexcept
{
    try {
        Application->HandleException();
    } catch (...) {
        // The error box itself failed; nothing sensible is left to do.
    }
}

// ---------------------------------------------------------------- TForm

TForm::TForm(TComponent *, const QString &description) : description_(description)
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

bool TForm::CloseQuery()
{
    bool canClose = true;
    vcl::dispatch(OnCloseQuery, this, canClose);
    return canClose;
}

void TForm::maximize()
{
    // The fixed frame lets go of its size, so that the window can fill the
    // screen also without a maximise button.
    const bool already = windowState() & Qt::WindowMaximized;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!already) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    // Maximised by the desktop while the frame still held its size: the
    // window takes the whole work area now.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(screen()->availableGeometry().marginsRemoved(frame));
    // Qt drops the maximised state on a new geometry; the desktop keeps it.
    setWindowState(windowState() | Qt::WindowMaximized);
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
        static const vcl::Named<TFormBorderStyle> styles[] = {
            {"bsDialog", bsDialog}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}};
        borderStyle_ = vcl::enumValue(value, styles, "border style");
    } else if (property == u"BorderIcons") {
        static const vcl::Named<int> icons[] = {
            {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}, {"biHelp", biHelp}};
        borderIcons_ = vcl::setValue(value, icons, "border icon");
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
// on the screen stays as designed, also where Qt scales by itself.
void TForm::fitToScreen()
{
    const int ppi = vcl::screenPixelsPerInch();
    if (designPixelsPerInch_ > 0 && ppi != designPixelsPerInch_)
        Font->Height = mulDiv(Font->Height, ppi, designPixelsPerInch_);

    if (const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0; ratio != 1.0)
        move(qRound(x() / ratio), qRound(y() / ratio));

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
        Application->formActivated(this);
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
        skipTaskbar(this);
        Application->formShown(this);
    }
    QWidget::showEvent(event);
}

void TForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        Application->formHidden(this);
    QWidget::hideEvent(event);
}

void TForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        update(); // system colours follow the desktop
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const Qt::WindowStates now = windowState();
        const Qt::WindowStates old = change->oldState();
        const bool restored = (old & Qt::WindowMinimized) && !(now & Qt::WindowMinimized);
        if (event->spontaneous()) {
            // The desktop's own changes. A window has no task-bar entry to
            // come back from, so minimising one minimises the program; a
            // maximise is kept also without a maximise button.
            if ((now ^ old) & Qt::WindowMinimized)
                Application->desktopMinimized(this, now & Qt::WindowMinimized);
            if ((now & Qt::WindowMaximized) && !(old & Qt::WindowMaximized))
                maximize();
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
    // The program takes no arguments; Qt gets the program's name only.
    static int argc = 1;
    static char name[] = "kvirdla";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qt_ = std::make_unique<GuardedApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    if (!window_) {
        vcl::installFaceSubstitutes();
        // The desktop's window font, which every window and control has
        // until its description gives it another. Qt's own default would be
        // one more face to load at start (a line edit lays out its text in
        // it before it takes its window's font).
        QApplication::setFont(TFont().toQFont());
        // The executable's icon, where it carries one. Named with its format,
        // so that Qt does not ask every image plugin what the file is.
        QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "XPM")));
        // The desktop entry's name, by which a Wayland compositor or a task
        // bar matches the windows to the entry and its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("cz.kvirdla.kvirdla"));
        // Where the desktop cannot show it, each window keeps its own entry.
        if (onX11() || QGuiApplication::platformName() == u"offscreen") {
            window_ = new vcl::ApplicationWindow;
            static_cast<QObject *>(window_)->setParent(qApp);
            window_->setTitle(Title);
        }
    }
}

void TApplication::Initialize()
{
    // No module registers a start-up hook; the call readies the desktop and
    // the run-time's last resort for an error nothing else catches.
    std::set_terminate(endOnUnhandledError);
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
    if (lastActive_ == form)
        lastActive_ = nullptr;
    std::erase_if(echoes_, [form](const Echo &echo) { return echo.window == form; });
    formHidden(form);
}

QWindow *TApplication::taskbarWindow() const
{
    return window_;
}

void TApplication::formShown(TForm *)
{
    if (window_ && !window_->isVisible())
        window_->setVisible(true);
}

void TApplication::formHidden(TForm *form)
{
    if (!window_)
        return;
    for (TForm *other : forms_) {
        if (other != form && other->isVisible())
            return;
    }
    window_->setVisible(false);
}

void TApplication::formActivated(TForm *form)
{
    lastActive_ = form;
}

void TApplication::activateLastForm()
{
    if (minimized_)
        return;
    TForm *form = lastActive_ && lastActive_->isVisible() ? lastActive_ : mainForm_;
    if (form && form->isVisible())
        form->activateWindow();
}

void TApplication::Run()
{
    ensureQt();
    if (mainForm_ && !terminated_) {
        applyShowState(vcl::desktopFacts().startupShowState());
        QApplication::exec();
    }
    shutDown();
}

void TApplication::shutDown()
{
    destroyForms();
    // Qt goes before the program's static objects do.
    qt_.reset();
}

void TApplication::applyShowState(int showCommand)
{
    if (!mainForm_)
        return;
    if (showCommand == SW_SHOWMAXIMIZED)
        mainForm_->maximize();
    else if (showCommand == SW_SHOWMINNOACTIVE)
        Minimize();
}

bool TApplication::queryEndSession()
{
    for (TForm *form : forms_) {
        if (!form->CloseQuery())
            return false;
    }
    return true;
}

void TApplication::endSession()
{
    Terminate();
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
            // A window the desktop already minimised sends no echo.
            if (!(form->windowState() & Qt::WindowMinimized))
                expectEcho(form, true);
            form->setWindowState(form->windowState() | Qt::WindowMinimized);
        }
    }
    if (window_ && window_->isVisible() && !(window_->windowStates() & Qt::WindowMinimized)) {
        expectEcho(window_, true);
        window_->setWindowStates(window_->windowStates() | Qt::WindowMinimized);
    }
}

// The desktop reports a window's state some time after the program set it,
// and reports states in between as well; what the program set itself in the
// last moments is its own echo, not the user's doing.
void TApplication::expectEcho(QObject *window, bool minimized)
{
    if (!clock_.isValid())
        clock_.start();
    echoes_.push_back({window, minimized, clock_.elapsed()});
}

void TApplication::desktopMinimized(QObject *window, bool minimized)
{
    constexpr qint64 echoLifetime = 2000;
    const qint64 now = clock_.isValid() ? clock_.elapsed() : 0;
    std::erase_if(echoes_, [now](const Echo &echo) { return now - echo.at > echoLifetime; });
    const auto echo = std::find_if(echoes_.begin(), echoes_.end(),
                                   [&](const Echo &e) { return e.window == window && e.minimized == minimized; });
    if (echo != echoes_.end()) {
        echoes_.erase(echo);
        return;
    }
    if (minimized)
        Minimize();
    else
        Restore();
}

void TApplication::Restore()
{
    if (!minimized_)
        return;
    minimized_ = false;
    if (window_ && (window_->windowStates() & Qt::WindowMinimized)) {
        expectEcho(window_, false);
        window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
    }
    const std::vector<TForm *> forms = std::exchange(minimizedForms_, {});
    for (TForm *form : forms) {
        if (form->windowState() & Qt::WindowMinimized)
            expectEcho(form, false);
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        form->show();
    }
    activateLastForm();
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
    if (window_)
        window_->setTitle(title);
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
    showErrorBox(Title, errorText(error));
}
