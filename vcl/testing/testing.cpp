#include "testing.h"

#include <vcl/platform/desktopfacts.h>
#include <vcl/platform/windowsystem.h>

#include <QGuiApplication>

namespace {

// Answers as the desktop does until a test says otherwise.
class StandIns : public vcl::DesktopFacts
{
public:
    StandIns() { vcl::setDesktopFacts(this); }
    ~StandIns() override { vcl::setDesktopFacts(nullptr); }

    std::optional<int> pixelsPerInch() const override { return ppi; }
    int startupShowState() const override { return showCommand; }
    bool takeTimer() override
    {
        if (!timersLeft)
            return true;
        if (*timersLeft <= 0)
            return false;
        --*timersLeft;
        return true;
    }

    std::optional<int> ppi;
    int showCommand = SW_SHOWDEFAULT;
    std::optional<int> timersLeft;
};

StandIns &standIns()
{
    static StandIns instance;
    return instance;
}

// The platform's own window system, with a task bar on the offscreen
// platform too.
class TaskbarOffscreen : public vcl::WindowSystem
{
public:
    bool hasTaskbarWindow() const override
    {
        return QGuiApplication::platformName() == u"offscreen" || WindowSystem::hasTaskbarWindow();
    }
};

} // namespace

void vcl::testing::useTaskbarOffscreen()
{
    static TaskbarOffscreen system;
    vcl::setWindowSystem(&system);
}

void vcl::testing::setScreenPixelsPerInch(std::optional<int> ppi)
{
    standIns().ppi = ppi;
}

void vcl::testing::setStartupShowState(int command)
{
    standIns().showCommand = command;
}

void vcl::testing::setTimersLeft(std::optional<int> count)
{
    standIns().timersLeft = count;
}
