/*
 * Keeps the focus off the radio group's frame, and runs a timer that depends on three things:
 * interval, enabled flag and handler. The setters and bindEvent() go through restart(), which
 * drops the running Qt timer and starts a new one only if all three allow it. While loading_ is
 * set nothing starts; loaded() clears it and makes the start that was held back.
 */
#include "extctrls.h"

#include "desktopfacts.h"
#include "sysutils.h"

#include <QTimerEvent>

// ------------------------------------------------------------ TRadioGroup

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

// ----------------------------------------------------------------- TTimer

TTimer::TTimer(QObject *owner) : QObject(owner) {}

int TTimer::effectiveInterval() const
{
    if (!enabled_ || interval_ <= 0)
        return 0;
    // A positive interval below MinimumInterval is raised to it, so 0 is left to mean "no timer".
    return std::max(interval_, MinimumInterval);
}

void TTimer::SetInterval(const int &interval)
{
    if (interval == interval_)
        return;
    interval_ = interval;
    restart();
}

void TTimer::SetEnabled(const bool &enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void TTimer::restart()
{
    if (loading_)
        return;
    // The id is zeroed before the new start, so a return or throw below leaves no stale id.
    if (timerId_)
        killTimer(std::exchange(timerId_, 0));
    const int interval = effectiveInterval();
    if (interval == 0 || !OnTimer)
        return;
    timerId_ = vcl::desktopFacts().takeTimer() ? startTimer(interval) : 0;
    if (timerId_ == 0)
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

void TTimer::loaded()
{
    loading_ = false;
    restart();
}

void TTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timerId_)
        vcl::dispatch(OnTimer, this);
}

bool TTimer::assign(const QString &property, const vcl::DfmValue &value)
{
    if (property == u"Interval")
        SetInterval(value.toInt());
    else if (property == u"Enabled")
        SetEnabled(value.toBool());
    else
        return false;
    return true;
}

bool TTimer::bindEvent(const QString &event, const std::any &handler)
{
    if (event != u"OnTimer")
        return false;
    vcl::bindHandler(OnTimer, handler);
    restart();
    return true;
}
