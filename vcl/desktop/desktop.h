#pragma once

#include <vcl/platform/trace.h>

#include <functional>
#include <QObject>
#include <vector>

class QWindow;
class QWidget;

namespace vcl {

// What the model asks of the program whose windows it carries: its forms,
// the main one, and the main one's close, which a close of the program's
// entry is.
struct DesktopProgram
{
    std::function<std::vector<QWidget *>()> forms;
    std::function<QWidget *()> mainForm;
    std::function<void()> closeMainForm;
};

// The desktop model: the program on screen, or minimised to come back as it
// was. The application and its forms tell it what happens to them and ask it
// to minimise or restore the program; what the manager (the window manager
// or compositor) reports moves it from one state to the other. The states and
// their transitions are the table in README.md ("The desktop model"); each
// transition has one function here or in a kind's class.
//
// One class per kind of desktop, chosen once by what the platform offers:
// - EntryDesktop: the program has a window of its own that carries its one
//   task-bar entry and owns the forms; minimised, the forms leave the
//   screen and that window alone is minimised (X11 here; a Windows owner
//   window would be the same).
// - FormsDesktop: each form on its own; minimised, the forms themselves are
//   (Wayland, and any platform with no window for the entry).
class Desktop : public QObject
{
public:
    // The kind of desktop the platform offers, owned by the Qt application.
    static Desktop *create(DesktopProgram program);

    bool minimized() const { return minimized_; }

    // The program's own requests: the close guard, the show state at start.
    void minimize();
    void restore();

    // What the forms tell.
    void formShown(QWidget *form);
    void formHidden(QWidget *form);
    virtual void formDestroyed(QWidget *form);
    virtual void formActivated(QWidget *form) = 0;
    // The manager has put a form on screen (its first exposure).
    virtual void formOnScreen(QWidget *form);
    // The manager minimised a form on screen (a button, a key, a rule).
    void formMinimizedByManager(QWidget *form);
    // The manager restored a form that it had minimised.
    virtual void formRestoredByManager(QWidget *) {}
    // Whether a close of the form is a close of the program's entry: the
    // form stands for the minimised program.
    virtual bool standsForProgram(const QWidget *) const { return false; }

    // The entry window, where there is one.
    virtual QWindow *entryWindow() const { return nullptr; }
    // The window that carries the program's entry, which the form belongs
    // to; none for the form that carries it itself.
    virtual QWindow *ownerOf(const QWidget *form) const = 0;
    virtual void setTitle(const QString &) {}

    // The run's end, before the forms go: nothing is minimised or awaited
    // any more.
    virtual void forget();
    // After the forms went.
    virtual void formsGone() {}

protected:
    Desktop(DesktopProgram program, QObject *parent) : QObject(parent), program_(std::move(program)) {}

    // Activates the window the user was last in.
    void activateLastForm();
    // That window, where the program is on screen.
    QWidget *lastForm() const;

    // The forms in `minimizedForms_` leave the screen, each kind its way.
    virtual void formsLeave() = 0;
    // The program's minimise asked of the manager, after the forms left.
    virtual void askMinimized() {}
    // The program's minimise asked of the manager again, while minimised.
    virtual void askMinimizedAgain() {}
    // The program's restore asked of the manager, before the forms come back.
    virtual void askRestored() {}
    // No form of the program is on screen any more, and it is not minimised.
    virtual void noFormShown() {}
    // The manager's start-up rule minimised a form coming back, which is
    // asked back.
    virtual void startupRuleApplied() {}

    // Minimised: the forms on screen are remembered and leave it.
    void leaveScreen();
    // Restored: the remembered forms come back, the one the user was in
    // last, on top; it takes the activation unless the manager gives it.
    void comeBack(bool activate = true);
    // The user is in the form.
    void noteActivated(QWidget *form);
    // A form coming back is on screen.
    void arrived(QWidget *form);
    bool comingBack(const QWidget *form) const;
    bool anyFormShown() const;

    const DesktopProgram program_;
    bool minimized_ = false;
    // While the model itself hides or shows the forms: their shows and
    // hides are not the program's.
    bool switching_ = false;
    // The forms on screen when the program was minimised.
    std::vector<QWidget *> minimizedForms_;
    // The forms a restore showed again that the manager has not yet drawn
    // on screen.
    std::vector<QWidget *> comingBack_;
    QWidget *lastActive_ = nullptr;

    // The manager's rule that minimises a form as it maps it, before the
    // form is ever drawn (openbox's per-application <iconic>, a session's
    // saved state). openbox applies an application's settings each time it
    // manages a window (client_manage), and a restore maps the withdrawn
    // forms afresh, so its rule applies again at every restore; a session's
    // saved state it matches once (session_state_find), at the first map.
    // The rule is known at the start and ends at the first restore that
    // brings the forms back without it.
    enum class StartupRule {
        // The start-up phase: no form has been drawn on screen yet, and a
        // minimise of one (nothing the user could have seen) is the rule's.
        Unknown,
        // No rule: every minimise is the user's.
        Absent,
        // The rule minimised a form at its last map.
        Applied,
        // A restore after it: the forms coming back are awaited to be
        // minimised again.
        Awaited,
    };
    // Whether a minimise of a form coming back, or of the entry while forms
    // come back, is the rule's and is answered.
    bool ruleAnswers() const { return startupRule_ != StartupRule::Absent; }
    StartupRule startupRule_ = StartupRule::Unknown;
};

class EntryWindow;

// The program's own window carries its one entry and owns the forms.
// Minimised, the forms are withdrawn and the entry's window iconified; the
// program's state is what the manager reports of that window.
class EntryDesktop final : public Desktop
{
public:
    EntryDesktop(DesktopProgram program, QObject *parent);

    void formActivated(QWidget *form) override;
    void formOnScreen(QWidget *form) override;
    QWindow *entryWindow() const override;
    QWindow *ownerOf(const QWidget *form) const override;
    void setTitle(const QString &title) override;
    void formsGone() override;

private:
    void formsLeave() override;
    void askMinimized() override;
    void askRestored() override;
    void noFormShown() override;
    void startupRuleApplied() override;

    // The manager's reports on the entry's window.
    void entryMinimized(bool minimized);
    void entryActivated();
    void showEntry(bool visible);

    EntryWindow *window_;
    // The rule that minimises a form coming back has taken the entry along,
    // and the entry's report is still to come / has come first and the
    // entry has been asked back.
    bool entryTakenAlong_ = false;
    bool entryAskedBack_ = false;
};

// Each form on its own. Minimised, the forms are; where the manager keeps
// no state a program can read (Wayland), one form stays minimised to stand
// for the program and the others leave the screen.
class FormsDesktop final : public Desktop
{
public:
    FormsDesktop(DesktopProgram program, QObject *parent);

    void formActivated(QWidget *form) override;
    void formRestoredByManager(QWidget *form) override;
    void formDestroyed(QWidget *form) override;
    bool standsForProgram(const QWidget *form) const override;
    QWindow *ownerOf(const QWidget *form) const override;
    void forget() override;

private:
    void formsLeave() override;
    void askMinimizedAgain() override;
    void askRestored() override;
    bool minimizeToStandIn();
    void restoredByManager();

    // The one form left minimised while the others are off the screen.
    QWidget *standIn_ = nullptr;
};

} // namespace vcl
