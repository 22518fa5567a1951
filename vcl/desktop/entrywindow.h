#pragma once

#include <functional>
#include <QWindow>

namespace vcl {

// The entry window: the program's own window. It has no size on the screen and nothing of
// it is drawn, but it carries the program's task-bar entry: it is the one
// window the desktop minimises, and restoring it brings the program back; a
// close from the task bar is a close request to the main window. It takes
// no focus: activated, it hands the activation to the window the user was
// in.
class EntryWindow : public QWindow
{
public:
    // `activated` runs when the desktop hands the window the activation,
    // `minimized` with each state the desktop reports it in, `closed` at a
    // close request (the program's main window is to close).
    EntryWindow(std::function<void()> activated, std::function<void(bool)> minimized, std::function<void()> closed);

protected:
    bool event(QEvent *event) override;

private:
    // The platform reports the desktop's state itself, in order; Qt's
    // window-state events come later and may carry an older state.
    bool platformReportsState_ = false;
    std::function<void()> activated_;
    std::function<void(bool)> minimized_;
    std::function<void()> closed_;
};

} // namespace vcl
