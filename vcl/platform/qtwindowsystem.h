#pragma once

#include "windowsystem.h"

namespace vcl {

// Plain Qt's answers: no window of the program's own carries its entry, Qt's
// window states and focus tell what the desktop did. Every windowing system
// without a class of its own gets these, and each class takes them where it
// has nothing to add.
class QtWindowSystem : public WindowSystem
{
public:
    void prepareForm(QWindow *form, QWindow *owner, const Frame &frame) override;
    void setFrame(QWindow *form, const Frame &frame) override;
    void watchFrameMinimize(QWindow *window, std::function<void()> minimized) override;
    bool drawsOwnFrame(const QWindow *window) const override;

    bool hasEntryWindow() const override;
    bool prepareEntryWindow(QWindow *window, std::function<void()> activated,
                            std::function<void(bool)> minimized) override;
    void showEntryWindow(QWindow *window, bool visible) override;
    bool passFocus(QWindow *window, QWindow *form) override;

    void requestMinimized(QWindow *window, bool minimized) override;
    bool canMinimize() const override;
    bool minimizedByManager(QWindow *window) const override;
    QWindow *focusWindow() const override;

    void watchRestores() override;
    bool minimizeUntilRestored(QWindow *window, std::function<void()> restored) override;
    bool awaitsRestores() const override;
    void stopAwaitingRestore() override;

    bool sessionEnding() const override;
};

} // namespace vcl
