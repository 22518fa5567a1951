#include "trace.h"

namespace vcl {

Q_LOGGING_CATEGORY(lcDesktop, "vcl.desktop", QtInfoMsg)

} // namespace vcl
