#pragma once

#include <vcl/platform/qtwindowsystem.h>

namespace vcl {

// Wayland's answers, where the compositor reports no minimise of a window:
// its restore is told by the keyboard focus, watched on the wire
// (wayland.cpp).
class WaylandWindowSystem final : public QtWindowSystem
{
public:
    void watchFrameMinimize(QWindow *window, std::function<void()> minimized) override;
    bool drawsOwnFrame(const QWindow *window) const override;

    bool canMinimize() const override;
    QWindow *focusWindow() const override;

    void watchRestores() override;
    bool minimizeUntilRestored(QWindow *window, std::function<void()> restored) override;
    bool awaitsRestores() const override;
    void stopAwaitingRestore() override;
};

} // namespace vcl
