#pragma once

#include <QApplication>

namespace vcl {

// The Qt application the program runs on. No exception crosses Qt's event
// loop: whatever a handler lets escape is shown in the error box and the
// loop goes on. The desktop's quit (the session ending in spite of a
// refusal) ends the run; Qt would first ask every window to close, and the
// close guard would keep them all.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    // Heard here rather than by a filter on the whole application, which
    // would see every event of the run.
    bool event(QEvent *event) override;
};

} // namespace vcl
