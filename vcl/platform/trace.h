#pragma once

#include <QLoggingCategory>

namespace vcl {

// The desktop model's transitions and the platform's reports they follow,
// for a trace of a run (QT_LOGGING_RULES="vcl.desktop.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

} // namespace vcl
