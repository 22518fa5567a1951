#pragma once

#include "classes.h"
#include "controls.h"
#include "graphics.h"
#include "property.h"
#include "sysutils.h"

#include <exception>
#include <memory>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <vector>

class QApplication;
class QWindow;
class TApplication;

namespace vcl {
class Published;
class FormReader;
class ApplicationWindow;
} // namespace vcl

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };

// The show states a desktop passes to a program at start.
enum TShowCommand {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
    SW_SHOWDEFAULT = 10,
};

// A top-level window built from its form description.
class TForm : public QWidget, public TComponent
{
public:
    // `description` names the form description embedded in the executable.
    TForm(TComponent *Owner, const QString &description);
    ~TForm() override;

    QString GetCaption() const { return caption_; }
    void SetCaption(const QString &caption);
    TColor GetColor() const { return color_; }
    void SetColor(const TColor &color);
    int GetLeft() const { return x(); }
    void SetLeft(const int &left);
    int GetTop() const { return y(); }
    void SetTop(const int &top);
    int GetClientWidth() const { return width(); }
    void SetClientWidth(const int &width);
    int GetClientHeight() const { return height(); }
    void SetClientHeight(const int &height);

    Property<&TForm::GetCaption, &TForm::SetCaption> Caption{this};
    Property<&TForm::GetColor, &TForm::SetColor> Color{this};
    Property<&TForm::GetLeft, &TForm::SetLeft> Left{this};
    Property<&TForm::GetTop, &TForm::SetTop> Top{this};
    Property<&TForm::GetClientWidth, &TForm::SetClientWidth> ClientWidth{this};
    Property<&TForm::GetClientHeight, &TForm::SetClientHeight> ClientHeight{this};
    // The window's own font, reached as in the class library.
    TFont *const Font{&font_};

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    // Shows the window, brings it to the front and activates it.
    void Show();
    void Hide();
    // Asks the window to close: the close guard first, then the closing
    // handler; the main window ends the run, any other one hides.
    void Close();
    // Runs the close guard alone: may the window close now?
    bool CloseQuery();
    // Maximises the window, also where its frame has no maximise button.
    void maximize();

    // Builds the window from its description: every control, every
    // property and handler; then runs OnCreate and shows it if visible.
    void load();

    const std::vector<TControl *> &controls() const { return controls_; }
    TControl *focusedControl() const;

    bool assign(const QString &property, const vcl::DfmValue &value) override;
    bool bindEvent(const QString &event, const std::any &handler) override;
    QObject *object() override { return this; }
    void loaded() override;
    // While the reader sets the properties of the description's controls.
    bool reading() const { return reading_; }

protected:
    // Lists the form's fields and handlers by name, for the reader.
    virtual void publish(vcl::Published &published) = 0;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class vcl::FormReader;

    void addControl(TControl *control);
    void fitToScreen();
    void applyBorder();
    void setClientSize(const QSize &size);
    void fontChanged();
    std::vector<TControl *> tabOrder() const;
    bool canFocus(const TControl *control) const;
    void focusFirst(Qt::FocusReason reason);
    void moveFocusByArrow(TControl *from, int step);
    TControl *defaultButton(bool cancel) const;
    void hideWindow();

    QString description_;
    QString caption_;
    TColor color_ = clBtnFace;
    TFont font_;
    std::vector<TControl *> controls_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool visibleAtStart_ = false;
    bool loaded_ = false;
    bool reading_ = false;
    // As the description gives them; 0 where it does not, and then the
    // window is not fitted in that step.
    int designPixelsPerInch_ = 0;
    int designTextHeight_ = 0;
};

// The application: its windows, its event loop, its title and its error box.
class TApplication : public TComponent
{
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    // Creates a window; the first one created becomes the main window.
    template <class T> void CreateForm(T *&reference);
    void Run();
    void Terminate();
    // Takes every window of the program off the screen, to come back together.
    void Minimize();
    void Restore();
    void ShowException(const std::exception &error);
    void HandleException();

    // The show state the desktop passed at start: maximised maximises the
    // main window, minimised without activation minimises the program,
    // anything else leaves it as it is.
    void applyShowState(int showCommand);
    // The desktop's query before a log-off or shut-down: every window's
    // close guard must allow it.
    bool queryEndSession();
    // The log-off or shut-down goes ahead: the event loop ends, nothing else.
    void endSession();

    QString GetTitle() const;
    void SetTitle(const QString &title);
    Property<&TApplication::GetTitle, &TApplication::SetTitle> Title{this};

    TForm *mainForm() const { return mainForm_; }
    bool terminated() const { return terminated_; }
    bool minimized() const { return minimized_; }
    const std::vector<TForm *> &forms() const { return forms_; }

    // The window with no size on the screen that carries the program's
    // task-bar entry (none where the desktop cannot give it one).
    QWindow *taskbarWindow() const;

    // The end-of-run clean-up: destroys the windows, newest first.
    void destroyForms();
    // The clean-up, then Qt itself.
    void shutDown();
    void formDestroyed(TForm *form);
    void formShown(TForm *form);
    void formHidden(TForm *form);
    void formActivated(TForm *form);
    // Activates the window the user was last in.
    void activateLastForm();
    // The desktop minimised or restored one of the program's windows.
    void desktopMinimized(QObject *window, bool minimized);

private:
    struct Echo
    {
        QObject *window;
        bool minimized;
        qint64 at;
    };

    void ensureQt();
    void adopt(TForm *form);
    void expectEcho(QObject *window, bool minimized);

    std::unique_ptr<QApplication> qt_;
    QPointer<vcl::ApplicationWindow> window_;
    std::vector<TForm *> forms_;
    std::vector<TForm *> minimizedForms_;
    TForm *mainForm_ = nullptr;
    TForm *lastActive_ = nullptr;
    std::vector<Echo> echoes_;
    QElapsedTimer clock_;
    QString title_;
    bool titleSet_ = false;
    bool terminated_ = false;
    bool minimized_ = false;
};

extern TApplication *Application;

template <class T> void TApplication::CreateForm(T *&reference)
{
    ensureQt();
    reference = new T(this);
    // The program's reference goes with its window, never left dangling.
    T *const form = reference;
    QObject::connect(form, &QObject::destroyed, [&reference, form] {
        if (reference == form)
            reference = nullptr;
    });
    try {
        adopt(reference);
        reference->load();
    } catch (...) {
        delete form;
        throw;
    }
}
