#pragma once

// What the application's rooms (application*.cpp) share.

class QApplication;
class QObject;

namespace vcl {

// Puts the session manager's question before the session ends to the close
// guard, for as long as `app` lives (its child).
QObject *watchSessionEnd(QApplication *app);

// The run-time's last resort for an error that escapes the program's own
// code: the error box titled "Application Error", then exit code 1.
[[noreturn]] void endOnUnhandledError();

} // namespace vcl
