#pragma once

#include <vcl/platform/qtwindowsystem.h>

namespace vcl {

// X11's answers: the entry window carries the program's one entry and owns
// the forms, and the window manager is told and asked in its own terms
// (ICCCM, EWMH, Motif hints) where Qt says less (xcb.cpp and the rooms
// beside it).
class X11WindowSystem final : public QtWindowSystem
{
public:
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
};

} // namespace vcl
