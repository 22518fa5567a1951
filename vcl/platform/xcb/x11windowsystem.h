#pragma once

#include <vcl/platform/qtwindowsystem.h>

#include <QPointer>
#include <QWindow>
#include <string>

namespace vcl {

// X11's answers: the window manager is told and asked in its own terms
// (ICCCM, EWMH, Motif hints) where Qt says less (xcb.cpp and the rooms
// beside it).
class X11WindowSystem final : public QtWindowSystem
{
public:
    // Which window carries the program's one task-bar entry, chosen once by
    // what the window manager is (README.md, "What the shells show of the
    // program").
    enum class EntryCarrier {
        // The entry window, which owns the forms, each kept off the task bar.
        EntryWindow,
        // The main form, which owns the others, every form on the task bar.
        MainForm,
    };

    X11WindowSystem();

    void prepareForm(QWindow *form, QWindow *owner, const Frame &frame) override;
    void setFrame(QWindow *form, const Frame &frame) override;

    bool hasEntryWindow() const override;
    bool prepareEntryWindow(QWindow *window, std::function<void()> activated,
                            std::function<void(bool)> minimized) override;
    void showEntryWindow(QWindow *window, bool visible) override;
    bool passFocus(QWindow *window, QWindow *form) override;

    void requestMinimized(QWindow *window, bool minimized) override;
    bool canMinimize() const override;
    bool minimizedByManager(QWindow *window) const override;
    QWindow *focusWindow() const override;

    // session.cpp where libICE's and libSM's headers are found, else
    // nosession.cpp.
    bool sessionEnding() const override;

private:
    // Whether the form carries the program's entry itself.
    bool carriesEntry(const QWindow *form) const;

    // The window manager's name on its check window (EWMH), for a quirk no
    // hint tells.
    std::string manager_;
    EntryCarrier carrier_ = EntryCarrier::EntryWindow;
    // The form that carries the entry, where the main form does.
    QPointer<QWindow> carrierForm_;
};

} // namespace vcl
