#include "density.h"

#include <vcl/platform/desktopfacts.h>

#include <QGuiApplication>
#include <QScreen>

namespace vcl {

// Qt's own high-DPI scaling works in device-independent pixels and reports
// 96 here whenever it scales, so the classic fitting only acts where Qt does
// not scale (scaling turned off, or a density Qt leaves to the program).
int screenPixelsPerInch()
{
    if (const std::optional<int> given = desktopFacts().pixelsPerInch())
        return *given;
    static const int ppi = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    }();
    return ppi;
}

} // namespace vcl
