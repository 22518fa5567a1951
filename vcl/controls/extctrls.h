#pragma once

#include "colorbox.h" // the colour picker, a control of this family with a file of its own
#include "controls.h"

#include <chrono>
#include <cstdint>
#include <QGroupBox>
#include <QObject>

// A captioned frame with no items, drawn behind the controls inside it.
class TRadioGroup : public QGroupBox, public TControl
{
public:
    explicit TRadioGroup(QWidget *parent);

protected:
    bool arrowsMoveFocus() const override { return true; }
    void captionChanged() override { setTitle(Caption); }
    // The classic frame: its caption interrupts the top line, which runs
    // through the middle of the caption.
    void paintEvent(QPaintEvent *event) override;
};

// Raises OnTimer on the event loop every Interval milliseconds while
// enabled. As on the classic desktop, an interval shorter than the system
// clock's tick (64 a second) is delivered at that tick.
class TTimer : public QObject, public TComponent
{
    VCL_CLASS(TTimer, TComponent)

public:
    static constexpr std::chrono::microseconds Tick{15625};

    explicit TTimer(QObject *owner);

    int GetInterval() const { return interval_; }
    void SetInterval(int interval);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    VCL_PUBLISHED(int, Interval, GetInterval, SetInterval);
    VCL_PUBLISHED(bool, Enabled, GetEnabled, SetEnabled);

    // A handler bound by the description starts the timer.
    VCL_EVENT(TNotifyEvent, OnTimer, [](TTimer &timer) { timer.restart(); });

    QObject *object() override { return this; }
    void loaded() override;

    // The period the desktop actually runs (0: stopped).
    std::chrono::microseconds effectivePeriod() const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void restart();
    bool onClockTicks() const;
    void rearmTick();
    // Sets nextTick_ to the next tick to come and returns the wait for it.
    std::chrono::milliseconds untilNextTick();

    int interval_ = 1000;
    bool enabled_ = true;
    bool loading_ = true;
    int timerId_ = 0;
    // The clock tick the pending single shot is for, counted from the
    // clock's epoch.
    std::int64_t nextTick_ = 0;
};

// Marks the executable as asking for themed controls; it draws nothing.
class TXPManifest : public QObject, public TComponent
{
public:
    explicit TXPManifest(QObject *owner) : QObject(owner) {}
    QObject *object() override { return this; }
};
