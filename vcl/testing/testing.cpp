#include "testing.h"

#include <vcl/platform/desktopfacts.h>
#include <vcl/platform/qtwindowsystem.h>

#include <QGuiApplication>

namespace {

// Answers as the desktop does until a test says otherwise.
class TestFacts : public vcl::DesktopFacts
{
public:
    TestFacts() { vcl::setDesktopFacts(this); }
    ~TestFacts() override { vcl::setDesktopFacts(nullptr); }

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

TestFacts &testFacts()
{
    static TestFacts instance;
    return instance;
}

// Plain Qt's window system, with a window for the entry, as the offscreen
// platform's.
class TaskbarOffscreen : public vcl::QtWindowSystem
{
public:
    bool hasEntryWindow() const override { return true; }
};

} // namespace

void vcl::testing::useTaskbarOffscreen()
{
    // Elsewhere the system's own has what it needs.
    if (QGuiApplication::platformName() != u"offscreen")
        return;
    static TaskbarOffscreen system;
    vcl::setWindowSystem(&system);
}

void vcl::testing::setScreenPixelsPerInch(std::optional<int> ppi)
{
    testFacts().ppi = ppi;
}

void vcl::testing::setStartupShowState(int command)
{
    testFacts().showCommand = command;
}

void vcl::testing::setTimersLeft(std::optional<int> count)
{
    testFacts().timersLeft = count;
}
