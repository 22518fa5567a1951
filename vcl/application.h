#pragma once

#include "classes.h"
#include "property.h"

#include <exception>
#include <memory>
#include <QPointer>
#include <QString>
#include <vector>

class QApplication;
class QWindow;
class TForm;

namespace vcl {
class ApplicationWindow;
} // namespace vcl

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

// The application: its windows, its event loop, its title and its error box.
//
// Minimised, the program is its task-bar entry alone: the application window
// (which carries the entry) is the one window the desktop minimises, and the
// forms leave the screen. Restoring the entry shows again exactly the forms
// that were on screen. The state follows what the desktop reports of the
// application window; where there is none, the forms themselves minimise.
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

    // What the forms and the application window tell the application.
    void formDestroyed(TForm *form);
    void formShown(TForm *form);
    void formHidden(TForm *form);
    void formActivated(TForm *form);
    // Activates the window the user was last in.
    void activateLastForm();
    // The desktop activated the task-bar entry: the window the user was in
    // takes the activation.
    void entryActivated();
    // The desktop reports a window of the program minimised or not.
    void desktopMinimized(bool minimized);
    // The desktop minimised a form on screen (a button, a key, a rule): the
    // whole program goes.
    void formMinimizedByDesktop(TForm *form);
    // The desktop has put a form on screen.
    void formOnScreen(TForm *form);
    // Whether the form stands for the minimised program where the desktop
    // can show no entry window: its close is the entry's.
    bool standsIn(const TForm *form) const;

private:
    void ensureQt();
    void adopt(TForm *form);
    void showTaskbarWindow(bool visible);
    void hideForms();
    bool minimizeToStandIn();
    void restoredByDesktop();
    void showForms(bool activate = true);
    bool comingBack(TForm *form) const;

    std::unique_ptr<QApplication> qt_;
    // Set up once for each Qt application: the session's watch (its child)
    // and the window that carries the entry, where the desktop has one.
    QPointer<QObject> session_;
    QPointer<vcl::ApplicationWindow> window_;
    std::vector<TForm *> forms_;
    // The forms on screen when the program was minimised.
    std::vector<TForm *> minimizedForms_;
    // The forms a restore showed again that the desktop has not yet put on
    // screen or given the activation.
    std::vector<TForm *> comingBack_;
    // The one form left minimised while the others are off the screen, where
    // the desktop reports no minimise.
    TForm *standIn_ = nullptr;
    TForm *mainForm_ = nullptr;
    TForm *lastActive_ = nullptr;
    QString title_;
    bool titleSet_ = false;
    bool terminated_ = false;
    bool minimized_ = false;
    // While the application itself hides or shows its forms.
    bool switching_ = false;
    bool running_ = false;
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
