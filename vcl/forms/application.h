#pragma once

#include <vcl/description/classes.h>
#include <vcl/description/property.h>
#include <vcl/platform/desktopfacts.h> // the show states at start

#include <exception>
#include <memory>
#include <QPointer>
#include <QString>
#include <vector>

class QApplication;
class QWindow;
class TForm;
namespace vcl {
class Desktop;
class GuardedApplication;
} // namespace vcl

// The application: its windows, its event loop, its title and its error box.
//
// Minimised, the program is its task-bar entry alone: the entry window
// (which carries the entry) is the one window the desktop minimises, and the
// forms leave the screen. Restoring the entry shows again exactly the forms
// that were on screen. The state follows what the desktop reports of the
// entry window; where there is none, the forms themselves minimise.
class TApplication : public TComponent
{
    VCL_CLASS(TApplication, TComponent)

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

    QString GetTitle() const;
    void SetTitle(const QString &title);
    VCL_PROPERTY(QString, Title, GetTitle, SetTitle);

    TForm *mainForm() const { return mainForm_; }
    bool terminated() const { return terminated_; }
    bool minimized() const;
    const std::vector<TForm *> &forms() const { return forms_; }

    // The window with no size on the screen that carries the program's
    // task-bar entry (none where the desktop cannot give it one).
    QWindow *entryWindow() const;
    // The desktop the windows live on: what the forms tell of themselves,
    // and the program's minimised state (none before the layer is set up).
    vcl::Desktop *desktop() const;

    // The end-of-run clean-up: destroys the windows, newest first.
    void destroyForms();
    // The clean-up, then Qt itself.
    void shutDown();

private:
    // The hooks of the layer's own windows and Qt application.
    friend class TForm;
    friend class vcl::GuardedApplication;

    void formDestroyed(TForm *form);
    // The log-off or shut-down goes ahead: the event loop ends, nothing else.
    void endSession();

    void ensureQt();
    void adopt(TForm *form);

    std::unique_ptr<QApplication> qt_;
    // Set up once for each Qt application: the session's watch and the
    // desktop (its children).
    QPointer<QObject> session_;
    QPointer<vcl::Desktop> desktop_;
    std::vector<TForm *> forms_;
    TForm *mainForm_ = nullptr;
    QString title_;
    bool titleSet_ = false;
    bool terminated_ = false;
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
